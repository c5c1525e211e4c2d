# add_plugin(<Name> SOURCES <files...> [LIBS <targets...>])
#
# A plug-in deliverable is two targets: <Name>_lib, a static library with all its
# classes (the tests link it), and <Name>, the loadable module (Name.so, no "lib"
# prefix) that adds only the exported CreatePlugin from <Name>/Export.cpp.
function(add_plugin name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS;EXPORT" ${ARGN})
  add_library(${name}_lib STATIC ${P_SOURCES})
  target_include_directories(${name}_lib PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
  target_link_libraries(${name}_lib PUBLIC common platform ${P_LIBS})
  if(NOT P_EXPORT)
    set(P_EXPORT Export.cpp)
  endif()
  add_library(${name} MODULE ${P_EXPORT})
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name})
  target_link_libraries(${name} PRIVATE ${name}_lib)
  target_link_options(${name} PRIVATE ${LEDSUITE_MODULE_LINK_OPTIONS})
endfunction()

# stage_module(<app> <Name>): copies the module into the staged program folder of <app>.
function(stage_module app name)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${STAGE_DIR}/${app}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${name}> ${STAGE_DIR}/${app}/
    VERBATIM)
endfunction()

# stage_program(<app> <target>): copies an executable into the staged program folder of <app>.
function(stage_program app target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${STAGE_DIR}/${app}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${target}> ${STAGE_DIR}/${app}/
    VERBATIM)
endfunction()
