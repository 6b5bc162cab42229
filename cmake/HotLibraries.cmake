# Profile-guided optimisation of the tokenizer and the Perl parsers with GCC. scripts/build builds
# them once with QM_PGO=generate and runs highlight_training over Perl scripts, then builds them
# with QM_PGO=use from the counts that run wrote. Which parser answers at a token's start and end
# follows the text's token mix, which only a profile tells the compiler; with it, it lays out
# the hot paths and calls the usual parsers directly.
set(QM_PGO "" CACHE STRING "Profile-guided optimisation of the tokenizer: empty, generate or use")
set_property(CACHE QM_PGO PROPERTY STRINGS "" generate use)
set(QM_PGO_DIR "${CMAKE_BINARY_DIR}/pgo-profile" CACHE PATH "Where the training run writes its counts")
if(NOT QM_PGO MATCHES "^(|generate|use)$")
  message(FATAL_ERROR "QM_PGO must be empty, generate or use, not '${QM_PGO}'")
endif()

# qm_hot_library(<target>): a library on the per-character path of highlighting. Its loops gain from
# the wider inlining and the vectorizer of -O3 in the optimised configurations, and from the profile
# when one is being taken or used.
function(qm_hot_library target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Release,RelWithDebInfo>:-O3>)
  # Built file by file where it is optimised, as the profile and the benchmarks' figures were taken.
  if(NOT QM_SANITIZE)
    set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
  endif()
  if(QM_PGO STREQUAL "" OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR QM_SANITIZE OR QM_FUZZ)
    return()
  endif()
  if(QM_PGO STREQUAL "generate")
    target_compile_options(${target} PRIVATE -fprofile-generate=${QM_PGO_DIR} -fprofile-update=single)
    # Every program linking the library writes counts, so it needs the profiling runtime.
    target_link_options(${target} INTERFACE -fprofile-generate)
  else()
    # Code the training did not run is built as without a profile; a profile older than an edited
    # source is left unused for it rather than failing the build.
    target_compile_options(${target} PRIVATE -fprofile-use=${QM_PGO_DIR} -fprofile-partial-training
                                             -Wno-missing-profile -Wno-coverage-mismatch)
  endif()
endfunction()
