# The answer state of one assessment with its submission, and the next assessment of the list.
plyx_folder_sources(
    SOURCES assessment_input_provider.cpp assessment_input_provider.h next_assessment_id_provider.cpp
            next_assessment_id_provider.h)
