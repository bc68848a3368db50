# penwell_type_library(TARGET IDL file RESOURCE file [DEPENDS files...])
# Compiles IDL with widl into <name of IDL>.tlb in the current build folder,
# where TARGET's RESOURCE script (which binds it as TYPELIB 1) finds it.
# DEPENDS names the files the IDL includes besides the base types of
# framework/AutomationTypes.idl: widl writes no dependency list.
# Libraries import the platform's stdole2 (Wine's copy on this machine).
find_program(PENWELL_WIDL NAMES i686-w64-mingw32-widl widl REQUIRED)
find_path(PENWELL_STDOLE2_DIR stdole2.tlb
  PATHS /usr/lib/i386-linux-gnu/wine/i386-windows /usr/lib/wine/i386-windows /usr/lib/i386-linux-gnu/wine
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)

function(penwell_type_library target)
  cmake_parse_arguments(L "" "IDL;RESOURCE" "DEPENDS" ${ARGN})
  get_filename_component(idl ${L_IDL} ABSOLUTE)
  get_filename_component(name ${L_IDL} NAME_WE)
  set(tlb ${CMAKE_CURRENT_BINARY_DIR}/${name}.tlb)
  add_custom_command(
    OUTPUT ${tlb}
    COMMAND ${PENWELL_WIDL} -m32 -t -I ${CMAKE_SOURCE_DIR} -L ${PENWELL_STDOLE2_DIR} -o ${tlb} ${idl}
    DEPENDS ${idl} ${CMAKE_SOURCE_DIR}/framework/AutomationTypes.idl ${L_DEPENDS}
    COMMENT "Compiling the ${name} type library"
    VERBATIM)
  set_source_files_properties(${L_RESOURCE} PROPERTIES OBJECT_DEPENDS ${tlb})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
