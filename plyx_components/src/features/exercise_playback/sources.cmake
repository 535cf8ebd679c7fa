# The exercise playback shared by the prescription player and the workout player: the count-down, the
# video and the spoken cues of one exercise.
plyx_folder_sources(SOURCES exercise_playback.cpp exercise_playback.h)
