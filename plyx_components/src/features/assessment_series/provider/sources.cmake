plyx_folder_sources(SOURCES assessment_series_provider.cpp assessment_series_provider.h assessment_series_state.cpp
                            assessment_series_state.h)
