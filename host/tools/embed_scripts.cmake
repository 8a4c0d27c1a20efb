# Writes every *.js file of DIR into OUT as a C++ string constant qm::page_script("<name>").
file(GLOB _scripts "${DIR}/*.js")
list(SORT _scripts)
set(_body "#include <map>\n#include <string>\nnamespace qm {\nconst std::string& page_script(const std::string& name) {\n  static const std::map<std::string, std::string> scripts = {\n")
foreach(_f ${_scripts})
  get_filename_component(_name ${_f} NAME_WE)
  file(READ ${_f} _text HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" _text "${_text}")
  # Break long literals so the compiler does not choke and hex escapes do not run on.
  string(REGEX REPLACE "((\\\\x[0-9a-f][0-9a-f]){64})" "\\1\"\n\"" _text "${_text}")
  string(APPEND _body "    {\"${_name}\", std::string(\"${_text}\")},\n")
endforeach()
string(APPEND _body "  };\n  static const std::string empty;\n  auto it = scripts.find(name);\n  return it == scripts.end() ? empty : it->second;\n}\n}  // namespace qm\n")
file(WRITE ${OUT} "${_body}")
