include(CMakePackageConfigHelpers)

install(TARGETS sarvo EXPORT SarvoTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/sarvo)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/sarvo
  FILES_MATCHING PATTERN "*.h")
install(EXPORT SarvoTargets NAMESPACE Sarvo:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Sarvo)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/SarvoConfig.cmake.in
  ${PROJECT_BINARY_DIR}/SarvoConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Sarvo)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/SarvoConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/SarvoConfig.cmake ${PROJECT_BINARY_DIR}/SarvoConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Sarvo)

# The .pc file finds its prefix from its own place, so the tree can be relocated.
file(RELATIVE_PATH SARVO_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" SARVO_PC_TO_PREFIX "${SARVO_PC_TO_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/sarvo.pc.in ${PROJECT_BINARY_DIR}/sarvo.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/sarvo.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(TARGET sarvo-run)
  install(TARGETS sarvo-run RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
