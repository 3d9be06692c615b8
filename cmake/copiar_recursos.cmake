# Copies the resource folders into the program folder (run with -DORIGEN= -DDESTINO=).
file(MAKE_DIRECTORY ${DESTINO}/Rpts ${DESTINO}/VAZIzoZ ${DESTINO}/Manual)
if(EXISTS ${ORIGEN})
  file(COPY ${ORIGEN}/ DESTINATION ${DESTINO})
endif()
