# `make run` sets up and starts the game; `make test` sets up and passes every test.
#     make run ARGS="--size 600x800"    options for the game
#     make run JOBS=2                   compile on at most 2 cores (default: all)
BUILD ?= build
RELEASE_BUILD ?= build-release
ASAN_BUILD ?= build-asan
# clang, with the fuzz targets beside everything else
CLANG_BUILD ?= build-clang
# The web build (emscripten): the page in $(WEB_BUILD)/page
WEB_BUILD ?= build-web
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Options for `make economy`, e.g. ECONOMY_ARGS="--balls 20000 --set numberReward=3"
ECONOMY_ARGS ?=
# The builds call make again: keep them from announcing every directory.
MAKEFLAGS += --no-print-directory

# Configure a build folder quietly (warnings and errors still show): $(call configure,FOLDER,OPTIONS).
configure = cmake -S . -B $(1) $(2) $(CMAKE_FLAGS) >/dev/null
# The main build's options; `make run` leaves out the tests and benchmarks, and what they need.
MAIN_OPTIONS = -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Warnings are errors in every build of the tests.
TEST_OPTIONS = -DTUMBLO_WERROR=ON -DTUMBLO_TESTS=ON

.PHONY: run test deps test-deps build release asan clang fuzz format format-check clean economy screenshots web \
        web-test web-bench

run: deps
	$(call configure,$(BUILD),$(MAIN_OPTIONS) -DTUMBLO_TESTS=OFF -DTUMBLO_BENCH=OFF)
	cmake --build $(BUILD) -j $(JOBS) --target tumblo
	./$(BUILD)/apps/tumblo/tumblo $(ARGS)

deps:
	./scripts/install-deps.sh

# The board's economy, measured by playing it on every core: build/economy/report.json and the one-page report
# (report.png, .pdf, .html); the main figures are printed.
economy:
	./scripts/install-deps.sh --economy
	$(call configure,$(BUILD),$(MAIN_OPTIONS) -DTUMBLO_TESTS=OFF -DTUMBLO_BENCH=OFF)
	cmake --build $(BUILD) -j $(JOBS) --target tumblo-economy
	./$(BUILD)/apps/tumblo-economy/tumblo-economy run --out $(BUILD)/economy $(ECONOMY_ARGS)
	/usr/bin/python3 scripts/economy_report.py $(BUILD)/economy/report.json

# Every screen and popup at three shapes of the game's screen, drawn by the window build: build/screenshots/WxH/.
screenshots: deps
	$(call configure,$(BUILD),$(MAIN_OPTIONS) -DTUMBLO_TESTS=OFF -DTUMBLO_BENCH=OFF)
	cmake --build $(BUILD) -j $(JOBS) --target tumblo-sim tumblo-save
	./scripts/screenshots.sh $(BUILD)/apps/tumblo-sim/tumblo-sim $(BUILD)/apps/tumblo-save/tumblo-save \
	    $(BUILD)/screenshots

test-deps:
	./scripts/install-deps.sh --test

# The game as a web page for phones, a folder of static files: $(WEB_BUILD)/page (see the README's "On a phone").
web:
	./scripts/install-deps.sh --web
	./scripts/build-web.sh $(WEB_BUILD) $(JOBS)

# The web build's tests: the save format, the number formats and the replay reader under node, then the page played
# by touch in Chromium at a phone's shape (its screenshots in $(WEB_BUILD)/screenshots).
WEB_NODE_TESTS = game_data_tests game_text_tests game_replay_tests web_tests
web-test: web
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS) --target $(WEB_NODE_TESTS)
	cd $(WEB_BUILD) && ctest --output-on-failure -j $(JOBS)
	$(call configure,$(BUILD),$(MAIN_OPTIONS) $(TEST_OPTIONS) -DTUMBLO_BENCH=ON)
	cmake --build $(BUILD) -j $(JOBS) --target tumblo-save
	npm ci --prefix web/test --no-audit --no-fund --ignore-scripts --loglevel=error
	node web/test/page_test.js $(WEB_BUILD)/page $(BUILD)/apps/tumblo-save/tumblo-save $(WEB_BUILD)/screenshots

build:
	$(call configure,$(BUILD),$(MAIN_OPTIONS) $(TEST_OPTIONS) -DTUMBLO_BENCH=ON)
	cmake --build $(BUILD) -j $(JOBS)

release:
	$(call configure,$(RELEASE_BUILD),-DCMAKE_BUILD_TYPE=Release $(TEST_OPTIONS) -DTUMBLO_BENCH=ON)
	cmake --build $(RELEASE_BUILD) -j $(JOBS)

asan:
	$(call configure,$(ASAN_BUILD),-DCMAKE_BUILD_TYPE=Debug -DTUMBLO_SANITIZE=ON $(TEST_OPTIONS) -DTUMBLO_BENCH=OFF)
	cmake --build $(ASAN_BUILD) -j $(JOBS)

clang:
	CXX=clang++-14 $(call configure,$(CLANG_BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo $(TEST_OPTIONS) \
	    -DTUMBLO_FUZZ=ON -DTUMBLO_BENCH=ON)
	cmake --build $(CLANG_BUILD) -j $(JOBS)

fuzz: clang
	./scripts/run-fuzzers.sh $(CLANG_BUILD)

test: test-deps format-check build release asan clang
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -LE window
	cd $(CLANG_BUILD) && ctest --output-on-failure -j $(JOBS)
	./scripts/run-fuzzers.sh $(CLANG_BUILD)
	$(MAKE) web-test

# The start benchmark of the web build: navigation to the first frame, the game's page beside a bare SDL2 page.
web-bench: web
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS) --target bare_sdl
	npm ci --prefix web/test --no-audit --no-fund --ignore-scripts --loglevel=error
	node web/bench/first_frame.js $(WEB_BUILD)/page $(WEB_BUILD)/web-bench

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD) $(RELEASE_BUILD) $(ASAN_BUILD) $(CLANG_BUILD) $(WEB_BUILD)
