# Fails when a password, token or Basic credential of the test suites is found in clear in a
# file the tests left in their storage folders (data, documents, cache) or in the test log.
# cmake -DHOME_ROOT=<build>/test-home -DLOG_DIR=<build>/Testing/Temporary -P CheckSecrets.cmake
set(_literals
  # The account, edition and chat suites' passwords and tokens.
  "pw-4711" "pw-4712" "pw-sweep" "s3cret!" "s3cr3t-chat" "s3cr3t-cust" "Ab3$dE6!gH9"
  "not-in-clear" "old-pw" "passwordsixchar" "s3cret-four" "secret-token-1" "tok-secret"
  # The end-to-end suite's.
  "e2e-Secret-4711" "e2e-Film-Pass" "e2e-Chat-2719" "e2e-Peer-5521")
# The stand-in's per-run password ("t-" and eight hex digits) and its Basic credential,
# whose Base64 starts with that of "kavro:t-".
set(_patterns "t-[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]" "a2F2cm86dC0")

set(_files)
foreach(_kind data documents cache)
  file(GLOB_RECURSE _found LIST_DIRECTORIES false "${HOME_ROOT}/*/${_kind}/*")
  list(APPEND _files ${_found})
endforeach()
set(_logs)
if(LOG_DIR)
  file(GLOB _logs LIST_DIRECTORIES false "${LOG_DIR}/LastTest*.log")
endif()

string(REPLACE ";" "|" _alternatives "${_patterns}")
set(_regex "${_alternatives}")
foreach(_l ${_literals})
  string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" _escaped "${_l}")
  string(APPEND _regex "|${_escaped}")
endforeach()

set(_bad 0)
foreach(_f ${_files} ${_logs})
  file(STRINGS "${_f}" _hits REGEX "${_regex}" LIMIT_COUNT 3)
  if(_hits)
    # The log's own lines that name this check are not leaks.
    list(FILTER _hits EXCLUDE REGEX "CheckSecrets|secrets_check")
  endif()
  if(_hits)
    math(EXPR _bad "${_bad} + 1")
    list(GET _hits 0 _first)
    string(REGEX MATCH "${_regex}" _what "${_first}")
    message(SEND_ERROR "secret \"${_what}\" in clear in ${_f}")
  endif()
endforeach()
list(LENGTH _files _n)
list(LENGTH _logs _m)
message(STATUS "secrets check: ${_n} stored files and ${_m} logs read, ${_bad} with a secret")
