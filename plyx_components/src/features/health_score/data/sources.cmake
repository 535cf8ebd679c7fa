target_sources(plyx_components PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/health_score_repository.cpp ${CMAKE_CURRENT_LIST_DIR}/health_score_repository.h)
