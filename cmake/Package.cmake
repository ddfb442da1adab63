# What `cmake --install` gives: the libraries, headers and schemas, and two ways to find them.

include(CMakePackageConfigHelpers)

install(TARGETS QELSupport QELProtobuf QELProtobufWifi Jumbrel
  EXPORT QELSupportTargets
  FILE_SET HEADERS DESTINATION ${QEL_INSTALL_INCLUDEDIR}
  FILE_SET classes DESTINATION ${QEL_INSTALL_INCLUDEDIR})

get_target_property(class_bases qel_message HEADER_SET)
install(FILES ${class_bases} DESTINATION ${QEL_INSTALL_INCLUDEDIR}/Codegen/message)
install(DIRECTORY Source/qelProtobuf/ Platform/QELProtobuf/
  DESTINATION ${QEL_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.proto")

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/QELSupport)
install(EXPORT QELSupportTargets NAMESPACE QELSupport:: DESTINATION ${package_dir})
write_basic_package_version_file(QELSupportConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES cmake/QELSupportConfig.cmake ${PROJECT_BINARY_DIR}/QELSupportConfigVersion.cmake
  DESTINATION ${package_dir})

# Its paths start from its own folder, so that they hold for any prefix.
file(RELATIVE_PATH includedir_from_libdir
  ${CMAKE_INSTALL_FULL_LIBDIR} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(cmake/QELSupport.pc.in QELSupport.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/QELSupport.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
