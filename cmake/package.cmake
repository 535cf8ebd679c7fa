# The installed package: `cmake --install <build dir> --prefix <dir>` puts libPlyxModule.so, the public
# headers and a CMake package in <dir>, and another project uses it as it uses Qt's own modules:
#
#   find_package(PlyxModule CONFIG REQUIRED)
#   target_link_libraries(my_app PRIVATE Plyx::Module)
#
# Its config finds Qt and QCoro for the user. Nothing else of the tree is installed.
if(NOT TARGET plyx_module_shared)
  return()
endif()

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(plyx_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/PlyxModule)
install(TARGETS plyx_module_shared EXPORT PlyxModuleTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT PlyxModuleTargets NAMESPACE Plyx:: DESTINATION ${plyx_package_dir})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/PlyxModuleConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/PlyxModuleConfig.cmake
                              INSTALL_DESTINATION ${plyx_package_dir})
# 0.x: a user asks for the minor version they built against.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/PlyxModuleConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/PlyxModuleConfig.cmake ${PROJECT_BINARY_DIR}/PlyxModuleConfigVersion.cmake
        DESTINATION ${plyx_package_dir})
