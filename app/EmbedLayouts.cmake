# Writes OUT: a source that carries each layout file of FILES ("|"-separated) by its name, so a
# missing or broken file on disk falls back to the copy the program was built with.
string(REPLACE "|" ";" files "${FILES}")
set(text "// Generated from content/layouts by app/EmbedLayouts.cmake.\n#include <map>\n#include <string>\n\nnamespace app {\n\nconst std::map<std::string, std::string>& BuiltInLayouts() {\n    static const std::map<std::string, std::string> files = {\n")
foreach(f IN LISTS files)
  get_filename_component(name "${f}" NAME_WE)
  file(READ "${f}" body)
  string(APPEND text "        {\"${name}\", R\"layout(${body})layout\"},\n")
endforeach()
string(APPEND text "    };\n    return files;\n}\n\n}  // namespace app\n")
file(WRITE "${OUT}" "${text}")
