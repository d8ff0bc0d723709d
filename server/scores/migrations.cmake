# Embeds the numbered SQL files of migrations/ into the program, in order, so the service
# carries its schema and never looks for files at run time.
file(GLOB files RELATIVE ${MIGRATIONS_DIR} ${MIGRATIONS_DIR}/[0-9][0-9][0-9]_*.sql)
list(SORT files)
set(body "// Made by migrations.cmake from server/scores/migrations; do not edit.\n#include \"migrations.h\"\n\nconst std::vector<Migration>& schemaMigrations() {\n    static const std::vector<Migration> list = {\n")
foreach(f ${files})
  file(READ ${MIGRATIONS_DIR}/${f} sql)
  string(SUBSTRING ${f} 0 3 number)
  math(EXPR number "${number}")
  string(APPEND body "        {${number}, \"${f}\", R\"senvaro_sql(${sql})senvaro_sql\"},\n")
endforeach()
string(APPEND body "    };\n    return list;\n}\n")
file(WRITE ${OUTPUT}.tmp "${body}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUTPUT}.tmp ${OUTPUT})
