# The game compiled with emscripten; scripts/web runs this with ROOT, OUT and CACHE set.
# Objects keep their dependency files, so a rebuild compiles only what changed.

FOLDERS := platform bus rules analysis board hud flow tutorial screens presentation content sim platform/sdl app
SOURCES := $(foreach d,$(FOLDERS),$(wildcard $(ROOT)/$(d)/*.cpp))
# Made from data files, as the CMake build makes them.
LANGUAGE_FILES := $(wildcard $(ROOT)/content/language/*.json)
GENERATED := $(OUT)/generated/language_files.cpp
OBJECTS := $(patsubst $(ROOT)/%.cpp,$(OUT)/obj/%.o,$(SOURCES)) $(OUT)/obj/generated/language_files.o
VERSION := $(shell grep -m1 -o 'quorvell VERSION [0-9.]*' $(ROOT)/CMakeLists.txt | cut -d' ' -f3)
# The fonts (cut down by scripts/web), at the path where the game looks for them on Debian.
FONT_DIR := /usr/share/fonts/truetype/dejavu
FONTS := $(addprefix $(CACHE)/fonts/,DejaVuSans.ttf DejaVuSans-Bold.ttf)
LIBS := $(addprefix $(CACHE)/lib/,SDL2.a freetype.a zlib.a sqlite3.a)

# The coroutine header of this libc++ is the experimental one; its deprecation is known.
# Optimised for size, the download being a phone's first wait, but for the engine and the
# drawing (platform/), which run every frame and took a third longer at -Os.
OPT ?= -Os
$(OUT)/obj/platform/%.o: OPT := -O2
CXXFLAGS := -std=c++20 -fexceptions -Wall -Wextra -Wno-deprecated-experimental-coroutine -MMD -MP \
  -I$(ROOT) -isystem $(CACHE)/include/SDL2 -isystem $(CACHE)/include/sqlite \
  -isystem $(CACHE)/ftinclude -isystem $(CACHE)/include -DQUORVELL_VERSION=\"$(VERSION)\"
LDFLAGS := -O2 -fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -lidbfs.js \
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE='["$$autoResumeAudioContext","$$dynCall"]' \
  -sEXPORTED_RUNTIME_METHODS='["UTF8ToString","ccall"]' -sENVIRONMENT=web \
  --pre-js $(ROOT)/web/pre.js \
  $(foreach f,$(FONTS),--preload-file $(f)@$(FONT_DIR)/$(notdir $(f)))

$(OUT)/game.js: $(OBJECTS) $(LIBS) $(FONTS) $(ROOT)/web/game.mk $(ROOT)/web/pre.js
	@echo "web: linking game.js and game.wasm"
	@emcc $(LDFLAGS) -o $@ $(OBJECTS) $(LIBS)

# The home-screen icons, drawn by the game's own code run under node: the game's objects but
# its page and main, and a main of its own.
ICON_OBJECTS := $(filter-out $(OUT)/obj/app/%,$(OBJECTS)) $(OUT)/obj/app/desktop_icon.o \
  $(OUT)/obj/web/make_icons.o
ICONS := $(addprefix $(OUT)/,icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png)
$(OUT)/tools/icons.js: $(ICON_OBJECTS) $(LIBS) $(ROOT)/web/game.mk
	@mkdir -p $(dir $@)
	@echo "web: linking the icon maker"
	@emcc -O2 -fexceptions -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sSINGLE_FILE=1 -o $@ \
	  $(ICON_OBJECTS) $(LIBS)
$(ICONS) &: $(OUT)/tools/icons.js
	@echo "web: drawing the icons"
	@node $(OUT)/tools/icons.js $(OUT)
icons: $(ICONS)
.PHONY: icons

$(OUT)/obj/%.o: $(ROOT)/%.cpp $(ROOT)/web/game.mk
	@mkdir -p $(dir $@)
	@echo "web: $*.cpp"
	@em++ $(OPT) $(CXXFLAGS) -c $< -o $@

$(OUT)/generated/language_files.cpp: $(LANGUAGE_FILES) $(ROOT)/scripts/embed_language.cmake
	@mkdir -p $(dir $@)
	@cmake -DDIR=$(ROOT)/content/language -DOUT=$@ -P $(ROOT)/scripts/embed_language.cmake

$(OUT)/obj/generated/%.o: $(OUT)/generated/%.cpp $(ROOT)/web/game.mk
	@mkdir -p $(dir $@)
	@echo "web: generated/$*.cpp"
	@em++ $(OPT) $(CXXFLAGS) -c $< -o $@

-include $(OBJECTS:.o=.d) $(OUT)/obj/web/make_icons.d
