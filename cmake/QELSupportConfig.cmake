include(CMakeFindDependencyMacro)
find_dependency(Protobuf 3.21 EXACT)

include("${CMAKE_CURRENT_LIST_DIR}/QELSupportTargets.cmake")
