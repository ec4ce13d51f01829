# Writes OUT, a C++ source holding every content/language/*.json file of DIR as a raw string
# literal, for content::LanguageFiles(). Run by the build whenever one of the files changes.
file(GLOB files ${DIR}/*.json)
list(SORT files)
set(body "")
foreach(path ${files})
  get_filename_component(name ${path} NAME)
  file(READ ${path} text)
  string(FIND "${text}" ")quorvell_json\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${name} holds the raw-string delimiter )quorvell_json\"")
  endif()
  string(APPEND body "        {\"${name}\", R\"quorvell_json(${text})quorvell_json\"},\n")
endforeach()
set(source "// Made by scripts/embed_language.cmake from content/language/*.json: edit those.
#include \"content/language.h\"

namespace quorvell::content {

const std::vector<LanguageFile>& LanguageFiles() {
    static const std::vector<LanguageFile> files = {
${body}    };
    return files;
}

}  // namespace quorvell::content
")
# Rewritten only when it changes, so that an unrelated edit rebuilds nothing.
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT "${old}" STREQUAL "${source}")
  file(WRITE ${OUT} "${source}")
endif()
