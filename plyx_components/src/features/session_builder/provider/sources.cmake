# The session builder's questions, the chosen answers and whether a session may be built from them.
plyx_folder_sources(SOURCES quorix_session_input_controller.cpp quorix_session_input_controller.h)
