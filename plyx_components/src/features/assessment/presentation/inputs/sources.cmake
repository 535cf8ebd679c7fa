# The four input kinds of an assessment and the content around them, with their rules, the list model of their
# answer values and the video slider's model in C++.
plyx_folder_sources(
    SOURCES answer_choices.cpp answer_choices.h assessment_input_rules.cpp assessment_input_rules.h
            video_slider_model.cpp video_slider_model.h
    QML_FILES AssessmentInputContent.qml InputListEnds.qml InputScroller.qml DropDownValues.qml VideoSliderValues.qml
              MultipleChoiceValues.qml DiscreteSliderValues.qml SliderScroller.qml)
# The QML type registration includes the headers by their bare names.
target_include_directories(plyx_components PRIVATE ${CMAKE_CURRENT_LIST_DIR})
