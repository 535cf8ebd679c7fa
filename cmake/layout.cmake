# Layout rules of the tree, checked when the build is configured.

# Header names are unique across the tree, so an include by bare name can only mean one file.
function(plyx_check_unique_headers)
  file(GLOB_RECURSE headers RELATIVE ${PROJECT_SOURCE_DIR}
       ${PROJECT_SOURCE_DIR}/platform/*.h ${PROJECT_SOURCE_DIR}/plyx_api/*.h ${PROJECT_SOURCE_DIR}/plyx_components/*.h
       ${PROJECT_SOURCE_DIR}/plyx_module/*.h ${PROJECT_SOURCE_DIR}/host/*.h ${PROJECT_SOURCE_DIR}/fixture_backend/*.h
       ${PROJECT_SOURCE_DIR}/tests/*.h ${PROJECT_SOURCE_DIR}/fuzz/*.h ${PROJECT_SOURCE_DIR}/bench/*.h)
  set(seen "")
  foreach(header IN LISTS headers)
    get_filename_component(name ${header} NAME)
    if(name IN_LIST seen)
      message(FATAL_ERROR "Two headers are named ${name}; rename one (${header})")
    endif()
    list(APPEND seen ${name})
  endforeach()
endfunction()

# The files of one folder of the components library, listed by the `sources.cmake` beside them: C++ sources
# and headers, QML files, QML singletons, and fragment shaders (compiled at build time into `<name>.qsb`
# beside the folder's QML files, so a ShaderEffect names them relative to its own file). Every path is relative to that folder and stays inside it; a
# folder never lists another folder's files.
#
#   plyx_folder_sources(SOURCES assessments_view_model.cpp assessments_view_model.h
#                       QML_FILES AssessmentsPage.qml)
function(plyx_folder_sources)
  cmake_parse_arguments(ARG "" "" "SOURCES;QML_FILES;SINGLETONS;SHADERS" ${ARGN})
  set(folder ${CMAKE_CURRENT_LIST_DIR})
  file(RELATIVE_PATH folder_in_library ${PLYX_COMPONENTS_DIR} ${folder})
  foreach(file IN LISTS ARG_SOURCES ARG_QML_FILES ARG_SINGLETONS ARG_SHADERS)
    if(IS_ABSOLUTE ${file} OR file MATCHES "(^|/)\\.\\.(/|$)")
      message(FATAL_ERROR "${folder}/sources.cmake lists ${file}, which is not in its folder")
    endif()
    if(NOT EXISTS ${folder}/${file})
      message(FATAL_ERROR "${folder}/sources.cmake lists ${file}, which does not exist")
    endif()
  endforeach()
  if(ARG_SOURCES)
    list(TRANSFORM ARG_SOURCES PREPEND ${folder}/)
    target_sources(plyx_components PRIVATE ${ARG_SOURCES})
  endif()
  set(qml ${ARG_QML_FILES} ${ARG_SINGLETONS})
  if(qml)
    # The QML module takes its files relative to the library's directory.
    foreach(singleton IN LISTS ARG_SINGLETONS)
      set_source_files_properties(${folder_in_library}/${singleton} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
    endforeach()
    list(TRANSFORM qml PREPEND ${folder_in_library}/)
    qt_target_qml_sources(plyx_components QML_FILES ${qml})
  endif()
  if(ARG_SHADERS)
    string(MAKE_C_IDENTIFIER "plyx_shaders_${folder_in_library}" resource)
    list(TRANSFORM ARG_SHADERS PREPEND ${folder_in_library}/)
    qt_add_shaders(plyx_components ${resource} PREFIX "/qt/qml/Plyx/Components" FILES ${ARG_SHADERS})
  endif()
endfunction()
