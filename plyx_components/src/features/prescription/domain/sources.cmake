# The prescription player's rules: the timing cues a tick passes and the clips that open the playlist.
plyx_folder_sources(SOURCES prescription_player_rules.cpp prescription_player_rules.h)
