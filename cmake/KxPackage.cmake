# `cmake --install` puts the modules' libraries, their headers (include/kestrix/<module>), the
# kestrix image fonts (share/kestrix/fonts/kff) and the package configuration under the prefix:
# find_package(Kestrix) gives the imported targets Kestrix::<module>, finds the outside libraries
# they link (cmake/KxDependencies.cmake) and sets Kestrix_KFF_DIR to the fonts' folder, which a
# program hands to kxGuiApplication_addFontPath (the toolkit's built-in images are in kxgui).
include(CMakePackageConfigHelpers)
set(KX_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Kestrix)
set(KX_INSTALL_KFFDIR ${CMAKE_INSTALL_DATADIR}/kestrix/fonts/kff)

install(FILES ${KX_KFF_FILES} DESTINATION ${KX_INSTALL_KFFDIR})
install(EXPORT KestrixTargets NAMESPACE Kestrix:: DESTINATION ${KX_INSTALL_CMAKEDIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/KestrixConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/KestrixConfig.cmake
                              INSTALL_DESTINATION ${KX_INSTALL_CMAKEDIR}
                              PATH_VARS KX_INSTALL_KFFDIR)
install(FILES ${PROJECT_BINARY_DIR}/KestrixConfig.cmake ${PROJECT_SOURCE_DIR}/cmake/KxDependencies.cmake
        DESTINATION ${KX_INSTALL_CMAKEDIR})
