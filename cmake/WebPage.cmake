# The browser build's page: the game's module (orin.js + orin.wasm), its data package (the
# title's assets and the fonts cut down to the game's characters), the asset packs, the page
# around it, the web app manifest and the service worker, all in build-web/web/ (scripts/web.sh
# serves that folder).
set(page ${CMAKE_BINARY_DIR}/web)
set(web_src ${PROJECT_SOURCE_DIR}/web)
file(MAKE_DIRECTORY ${page})

set_target_properties(orin PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${page})
target_link_options(orin PRIVATE
  --pre-js ${web_src}/pre.js --js-library ${web_src}/library.js -lidbfs.js -lGL
  -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0 -sINITIAL_MEMORY=134217728
  # The final module optimised for size by binaryen too (cmake/Web.cmake compiles for size).
  -Oz
  # The page calls these (engine/platform/BrowserLoop, engine/ui/BrowserProbe).
  "-sEXPORTED_FUNCTIONS=['_main','_orin_probe','_orin_browser_wake']"
  "-sEXPORTED_RUNTIME_METHODS=['FS_createPath','FS_createDataFile','FS_createPreloadedFile','addRunDependency','removeRunDependency','ccall']")
set_property(TARGET orin APPEND PROPERTY LINK_DEPENDS ${web_src}/pre.js ${web_src}/library.js)

# Every file of the first download is also written compressed (FILE.br, FILE.gz), for the
# server to send to the browsers that accept it (tools/web/serve.py): the module goes out at
# about a third of its size, the data package with its fonts at about half.
set(precompress /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tools/web/precompress.py)
add_custom_command(TARGET orin POST_BUILD COMMAND ${precompress} ${page}/orin.wasm ${page}/orin.js
  COMMENT "Compressing the module for the download")

# The fonts: every face the game draws with, cut down to the characters of its texts, in
# build-web/web-fonts/ (the page has them inside its data package, not as files of their own).
set(web_fonts ${CMAKE_BINARY_DIR}/web-fonts)
file(REMOVE_RECURSE ${page}/fonts)  # where builds before kept them, served for nothing
file(GLOB_RECURSE font_inputs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/orin/*.cpp ${PROJECT_SOURCE_DIR}/src/orin/*.h
  ${PROJECT_SOURCE_DIR}/assets/*.txt ${PROJECT_SOURCE_DIR}/assets/*.tsv ${PROJECT_SOURCE_DIR}/assets/*.json
  ${PROJECT_SOURCE_DIR}/assets/*.story ${PROJECT_SOURCE_DIR}/assets-src/localization/*)
add_custom_command(OUTPUT ${web_fonts}/NotoSansCJKJP-Regular.otf
  COMMAND /usr/bin/python3 ${web_src}/fonts.py subset ${web_fonts} ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/assets/TableAsset.json
  DEPENDS ${web_src}/fonts.py ${font_inputs} ${CMAKE_BINARY_DIR}/assets/TableAsset.json
  COMMENT "Cutting the fonts down to the game's characters")

# The browser's copy of the assets, made smaller for the download (tools/web/reencode.py:
# pictures in a palette, music and voices at the bit rates the web needs).
file(GLOB_RECURSE asset_inputs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set(web_assets ${CMAKE_BINARY_DIR}/web-assets)
set(reencode_jobs $ENV{ORIN_JOBS})
if(NOT reencode_jobs)
  set(reencode_jobs 3)
endif()
add_custom_command(OUTPUT ${web_assets}.stamp
  COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tools/web/reencode.py ${PROJECT_SOURCE_DIR}/assets ${web_assets}
    --jobs ${reencode_jobs}
  COMMAND ${CMAKE_COMMAND} -E touch ${web_assets}.stamp
  DEPENDS ${asset_inputs} ${PROJECT_SOURCE_DIR}/tools/web/reencode.py
  COMMENT "Re-encoding the assets for the browser")

# The asset packs (tools/web/packs.json): each chapter's pictures, voices and music, fetched
# when it is first opened, in build-web/web/packs/; what no pack names is the first download.
set(web_stage ${CMAKE_BINARY_DIR}/web-stage)
add_custom_command(OUTPUT ${web_stage}.stamp
  COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tools/web/packs.py ${PROJECT_SOURCE_DIR}/tools/web/packs.json
    ${web_assets} ${web_stage} ${page} -- ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:make_bundle>
  COMMAND ${CMAKE_COMMAND} -E touch ${web_stage}.stamp
  DEPENDS ${web_assets}.stamp ${PROJECT_SOURCE_DIR}/tools/web/packs.py ${PROJECT_SOURCE_DIR}/tools/web/packs.json make_bundle
  COMMENT "Packing the chapters' assets apart")

# The first download: the title's assets, the pack index and the fonts, at the paths the
# engine looks in.
add_custom_command(OUTPUT ${page}/data.data ${page}/data.js
  COMMAND ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager ${page}/data.data --js-output=${page}/data.js
    --preload ${web_stage}/first@/share/orin/assets ${CMAKE_BINARY_DIR}/assets@/share/orin/assets
    ${web_fonts}@/share/orin/fonts --exclude "*.keep"
  COMMAND ${precompress} ${page}/data.data ${page}/data.js
  DEPENDS ${web_stage}.stamp ${CMAKE_BINARY_DIR}/assets/TableAsset.json ${web_fonts}/NotoSansCJKJP-Regular.otf
    ${PROJECT_SOURCE_DIR}/tools/web/precompress.py
  COMMENT "Packing the game's first download for the page")

# The page around the game.
set(page_files index.html page.js manifest.webmanifest)
set(page_outputs)
foreach(f IN LISTS page_files)
  add_custom_command(OUTPUT ${page}/${f} COMMAND ${CMAKE_COMMAND} -E copy ${web_src}/${f} ${page}/${f}
    COMMAND ${precompress} ${page}/${f}
    DEPENDS ${web_src}/${f} ${PROJECT_SOURCE_DIR}/tools/web/precompress.py)
  list(APPEND page_outputs ${page}/${f})
endforeach()
add_custom_command(OUTPUT ${page}/icon.png
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/assets-src/title/icon.png ${page}/icon.png
  DEPENDS ${PROJECT_SOURCE_DIR}/assets-src/title/icon.png)
# The service worker keeps every file of this build; the asset packs it keeps as they are
# fetched (a phone downloads only the chapters it opens).
set(ORIN_WEB_FILES "'./', 'index.html', 'page.js', 'manifest.webmanifest', 'icon.png', 'orin.js', 'orin.wasm', 'data.js', 'data.data'")
configure_file(${web_src}/sw.js.in ${page}/sw.js @ONLY)
add_custom_target(orin_page ALL DEPENDS ${page}/data.data ${page_outputs} ${page}/icon.png)
add_dependencies(orin orin_page)
