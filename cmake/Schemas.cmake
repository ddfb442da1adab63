# qel_add_schemas(<target> ROOT <dir> SCHEMAS <file>... [IMPORTS <target>] [CHECK_LINES <file>])
#
# Compiles the classes of the schemas, named relative to <dir>, into <target>. The .pb.h and .pb.cc
# files go to the schemas' own paths in the build tree. They initialize in the order given.
function(qel_add_schemas target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "ROOT;IMPORTS;CHECK_LINES" "SCHEMAS")
  set(root ${CMAKE_CURRENT_SOURCE_DIR}/${arg_ROOT})
  set(output_dir ${CMAKE_CURRENT_BINARY_DIR}/${arg_ROOT})
  list(TRANSFORM arg_SCHEMAS PREPEND ${root}/ OUTPUT_VARIABLE schemas)
  list(TRANSFORM arg_SCHEMAS REPLACE "(.+)\\.proto$" "${output_dir}/\\1.pb.h" OUTPUT_VARIABLE headers)
  list(TRANSFORM headers REPLACE "\\.h$" ".cc" OUTPUT_VARIABLE sources)

  set(options --proto_path=${root})
  set(inputs ${schemas})
  if(arg_IMPORTS)
    get_target_property(import_root ${arg_IMPORTS} QEL_SCHEMA_ROOT)
    get_target_property(imported_schemas ${arg_IMPORTS} QEL_SCHEMAS)
    list(APPEND options --proto_path=${import_root})
    list(APPEND inputs ${imported_schemas})
    target_link_libraries(${target} PUBLIC ${arg_IMPORTS})
  endif()
  if(arg_CHECK_LINES)
    list(APPEND options --qel_opt=${root}/${arg_CHECK_LINES})
    list(APPEND inputs ${root}/${arg_CHECK_LINES})
  endif()

  file(MAKE_DIRECTORY ${output_dir})
  add_custom_command(
    OUTPUT ${headers} ${sources}
    COMMAND protobuf::protoc --plugin=$<TARGET_FILE:protoc-gen-qel> --qel_out=${output_dir}
            ${options} ${schemas}
    DEPENDS protoc-gen-qel ${inputs}
    COMMENT "Generating the classes of ${target}"
    VERBATIM)

  target_sources(${target}
    PRIVATE ${sources}
    PUBLIC FILE_SET classes TYPE HEADERS BASE_DIRS ${output_dir} FILES ${headers})
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
  target_compile_features(${target} PUBLIC cxx_std_17)
  target_link_libraries(${target} PUBLIC protobuf::libprotobuf PRIVATE qel_message)
  # The runtime keeps pointers into a library that registered with it, and aborts on a second
  # registration, so dlclose must not unload it.
  target_link_options(${target} PRIVATE LINKER:-z,nodelete)
  set_target_properties(${target} PROPERTIES QEL_SCHEMA_ROOT ${root} QEL_SCHEMAS "${schemas}")
endfunction()
