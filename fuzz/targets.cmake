# The fuzz targets, shared by the libFuzzer build (fuzz/CMakeLists.txt) and the
# replay of their corpora in the tests (tests/fuzz/CMakeLists.txt); each of
# those defines tum_fuzz(name LIBS ... [DISPLAY]) its own way. DISPLAY: the
# target draws and needs an X display (Xvfb).
set(TUMAR_FUZZ_DIR ${PROJECT_SOURCE_DIR}/fuzz)

tum_fuzz(options LIBS tum_options)
tum_fuzz(issue_file LIBS tum_issue)
tum_fuzz(page LIBS tum_puzzles DISPLAY)
tum_fuzz(solution LIBS tum_rules tum_tumi)
tum_fuzz(site_list LIBS tum_http)
tum_fuzz(site_account LIBS tum_http)
tum_fuzz(site_news LIBS tum_http)
tum_fuzz(site_download LIBS tum_http)
tum_fuzz(news_view LIBS tum_http tum_widgets DISPLAY)
tum_fuzz(page_state LIBS tum_rules)
tum_fuzz(share_agrees LIBS tum_puzzles DISPLAY)
tum_fuzz(page_print LIBS tum_app DISPLAY)
tum_fuzz(solution_sav LIBS tum_issue)
tum_fuzz(hand_over_message LIBS tum_platform)
tum_fuzz(data_folder_scan LIBS tum_site)

# The seed corpora, made from the sample issue and the demo site's news page
# whenever those or the formats change: fuzz-seeds/<target>/ in the build.
if(TARGET fuzz_seeds)
  return()  # the fuzz build and the tests share one build folder
endif()
add_executable(fuzz_make_seeds ${TUMAR_FUZZ_DIR}/make_seeds.cpp)
target_include_directories(fuzz_make_seeds PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(fuzz_make_seeds PRIVATE tum_tumi)
set_target_properties(fuzz_make_seeds PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
set(TUMAR_FUZZ_SEEDS ${PROJECT_BINARY_DIR}/fuzz-seeds)
# The pages of the other sample issues are page seeds as well.
file(GLOB TUMAR_MORE_SAMPLES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/samples/*.json)
list(REMOVE_ITEM TUMAR_MORE_SAMPLES ${PROJECT_SOURCE_DIR}/samples/sample.json)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/fuzz-seeds.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${TUMAR_FUZZ_SEEDS}
  COMMAND fuzz_make_seeds ${PROJECT_SOURCE_DIR}/samples/sample.json
          ${PROJECT_SOURCE_DIR}/tools/demo-site/news.html ${TUMAR_FUZZ_SEEDS} ${TUMAR_MORE_SAMPLES}
  COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/fuzz-seeds.stamp
  DEPENDS fuzz_make_seeds ${PROJECT_SOURCE_DIR}/samples/sample.json ${TUMAR_MORE_SAMPLES}
          ${PROJECT_SOURCE_DIR}/tools/demo-site/news.html
  COMMENT "Making the fuzz seed corpora"
  VERBATIM)
add_custom_target(fuzz_seeds ALL DEPENDS ${PROJECT_BINARY_DIR}/fuzz-seeds.stamp)
