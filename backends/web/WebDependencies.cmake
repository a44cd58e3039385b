# The browser build's libraries: SDL2, SDL2_image, FreeType, SDL2_ttf, SDL2_mixer, SQLite and
# libsodium, built from Debian's source packages by scripts/web-deps.sh into CARDORIN_WEB_DEPS.
set(CARDORIN_WEB_DEPS "" CACHE PATH "Prefix of the browser build's libraries (scripts/web-deps.sh)")
if(NOT EXISTS "${CARDORIN_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No libraries under CARDORIN_WEB_DEPS='${CARDORIN_WEB_DEPS}': run make web")
endif()
# The emscripten sysroot has stand-in CMake packages for its own downloaded ports; ours go first.
list(PREPEND CMAKE_FIND_ROOT_PATH "${CARDORIN_WEB_DEPS}")
list(PREPEND CMAKE_PREFIX_PATH "${CARDORIN_WEB_DEPS}")

# -sUSE_SDL=0 also keeps emscripten's SDL 1.2 headers off the include path. Exceptions are
# WebAssembly's own (its libc++ comes built so): no JavaScript trampoline around every call that
# may unwind, and a smaller runtime than emscripten's JavaScript-based ones.
add_compile_options(-sUSE_SDL=0 -fwasm-exceptions)
add_link_options(-sUSE_SDL=0 -fwasm-exceptions)
# libc++ 13 has coroutines only under std::experimental (see compat/coroutine); a handle
# returned from await_suspend needs tail calls.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-mtail-call>
                    $<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>
                    $<$<COMPILE_LANGUAGE:CXX>:-Wno-unknown-warning-option>)
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/backends/web/compat)
add_link_options(-mtail-call)

find_package(SQLite3 REQUIRED)
find_package(Freetype REQUIRED CONFIG NAMES freetype)
if(NOT TARGET Freetype::Freetype)
  add_library(Freetype::Freetype ALIAS freetype)
endif()
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
add_library(cardorin_sdl INTERFACE)
target_link_libraries(cardorin_sdl INTERFACE SDL2_image::SDL2_image-static SDL2_ttf::SDL2_ttf-static
  SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static)
# SDL's headers are included as <SDL.h>, as pkg-config gives them on the desktop.
target_include_directories(cardorin_sdl INTERFACE ${CARDORIN_WEB_DEPS}/include/SDL2)

add_library(cardorin_web_sodium STATIC IMPORTED)
set_target_properties(cardorin_web_sodium PROPERTIES
  IMPORTED_LOCATION ${CARDORIN_WEB_DEPS}/lib/libsodium.a
  INTERFACE_INCLUDE_DIRECTORIES ${CARDORIN_WEB_DEPS}/include)

# nlohmann/json is header-only: Debian's headers, without the rest of /usr/include.
set(json_include ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${json_include})
file(CREATE_LINK /usr/include/nlohmann ${json_include}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${json_include})
