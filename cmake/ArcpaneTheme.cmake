# arcpane_theme_folder(TARGET): the module's theme folder, mui/default/theme with the pane's
# theme package (the ARCPANE_THEME_PACKAGE property of arcpane_pane), beside the programs of
# the current folder; made before TARGET is built.
function(arcpane_theme_folder target)
  set(package $<TARGET_PROPERTY:arcpane_pane,ARCPANE_THEME_PACKAGE>)
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/mui/default/theme/arcpaneimp.thpk)
  add_custom_command(OUTPUT ${copy} COMMAND ${CMAKE_COMMAND} -E copy ${package} ${copy}
    DEPENDS ${package} VERBATIM)
  add_custom_target(${target}_theme DEPENDS ${copy})
  add_dependencies(${target} ${target}_theme)
endfunction()
