# Every text the game tints reaches 3:1 against what lies behind it in the built data
# (tools/text_contrast); skipped (code 77) before the data target has run.
add_test(NAME generated_media.text_contrast
         COMMAND senvaro_text_contrast --skip-missing ${CMAKE_BINARY_DIR}/Senvaro.physfs)
set_tests_properties(generated_media.text_contrast PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
