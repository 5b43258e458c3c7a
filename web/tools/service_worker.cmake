# Writes the built page's service worker, SITE/sw.js, from web/sw.js: the
# build's name, the SHA-256 of every file of SITE but sw.js itself (their
# paths and contents), and those files' paths, each relative to SITE.
#   cmake -DSITE=DIR -DTEMPLATE=web/sw.js -P web/tools/service_worker.cmake
# Run after every other file of the page is in place.
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(sums "")
set(quoted "")
foreach(f ${files})
  file(SHA256 ${SITE}/${f} sum)
  string(APPEND sums "${f} ${sum}\n")
  list(APPEND quoted "\"${f}\"")
endforeach()
string(SHA256 build "${sums}")
string(SUBSTRING ${build} 0 16 MINASERA_WEB_BUILD)
list(JOIN quoted ", " MINASERA_WEB_FILES)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
