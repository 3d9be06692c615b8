# Makes the shipped databases again when the program folder lacks one of them.
if(NOT EXISTS "${PROGRAMA}/Base de Datos1.mdb" OR NOT EXISTS "${PROGRAMA}/bdUpdate.mdb")
  message(STATUS "Creando las bases de datos que faltan en ${PROGRAMA}")
  execute_process(COMMAND "${CREAR_BASES}" "${PROGRAMA}" "${DATOS}" RESULT_VARIABLE resultado)
  if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "No se pudieron crear las bases de datos (${resultado})")
  endif()
endif()
