plyx_folder_sources(SOURCES assessment_info.cpp assessment_info.h)
