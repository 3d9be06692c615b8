# The order of the layers held at the link: every build checks each layer's objects against the
# layers it links (cmake/comprobar_capas.sh). The include directories already hold it for
# includes; this holds it for calls declared by hand and for includes through "../".

# The libraries of the project that ${objetivo} links, directly or through others.
function(vantora_capas_debajo objetivo var)
  set(resultado "")
  get_target_property(directas ${objetivo} INTERFACE_LINK_LIBRARIES)
  foreach(d IN LISTS directas)
    if(NOT TARGET ${d})
      continue()
    endif()
    get_target_property(real ${d} ALIASED_TARGET)
    if(real)
      set(d ${real})
    endif()
    if(NOT d MATCHES "^(vantora_[a-z_]+|zelmo)$")
      continue()
    endif()
    vantora_capas_debajo(${d} suyas)
    list(APPEND resultado ${d} ${suyas})
  endforeach()
  list(REMOVE_DUPLICATES resultado)
  set(${var} "${resultado}" PARENT_SCOPE)
endfunction()

# Checks the given layer libraries on every build of the program (Vantora50 depends on it).
function(vantora_comprobar_capas)
  set(contenido "")
  foreach(objetivo IN LISTS ARGN)
    vantora_capas_debajo(${objetivo} debajo)
    list(JOIN debajo " " debajo)
    string(APPEND contenido "${objetivo} $<TARGET_FILE:${objetivo}> ${debajo}\n")
  endforeach()
  set(lista ${CMAKE_BINARY_DIR}/capas.txt)
  file(GENERATE OUTPUT ${lista} CONTENT "${contenido}")
  file(GLOB_RECURSE fuentes CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/src/*.inc
    ${CMAKE_SOURCE_DIR}/tests/*.cpp ${CMAKE_SOURCE_DIR}/tests/*.h)
  set(sello ${CMAKE_BINARY_DIR}/capas.sello)
  add_custom_command(OUTPUT ${sello}
    COMMAND bash ${CMAKE_SOURCE_DIR}/cmake/comprobar_capas.sh ${CMAKE_NM} ${CMAKE_SOURCE_DIR} ${lista} ${sello}
    DEPENDS ${ARGN} ${fuentes} ${lista} ${CMAKE_SOURCE_DIR}/cmake/comprobar_capas.sh
    COMMENT "Comprobando el orden de las capas"
    VERBATIM)
  add_custom_target(comprobar_capas ALL DEPENDS ${sello})
endfunction()
