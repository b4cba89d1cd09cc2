# Entry points for people and CI. Every target installs what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
SAN ?= 0
CMAKE_FLAGS ?=
ifeq ($(SAN),1)
  # Built with clang: its sanitizer build takes about half the compile time
  # of gcc's, and the normal build stays with gcc, so both compilers check
  # the code.
  BUILD := build-san
  CMAKE_FLAGS += -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DSLIDEHAUL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DSLIDEHAUL_BENCH=OFF
  # Sanitized tests keep their cores busy: more at once than cores only
  # made the suite slower (271 s against 261 s on two cores).
  TEST_JOBS ?= $(JOBS)
  # The leak check at a sanitized test's exit stops every other thread of
  # the process to scan its stack, and now and then crashes itself
  # ("Tracer caught signal 11") on the threads Mesa's software rasteriser
  # and its shader cache keep, some of them ending while it runs. Sanitized
  # tests draw on the calling thread without the cache, so the check meets
  # only the test's own threads.
  TEST_ENV := LP_NUM_THREADS=0 MESA_SHADER_CACHE_DISABLE=true
endif

.PHONY: deps configure build test play bench bench-build clean fuzz services web web-deps web-test

deps:
	@scripts/install-deps

# A new build folder uses Ninja: it starts each target's files as soon as
# what they include exists, where make first waits for whole targets to
# link. A folder keeps the generator it was made with.
NEW_BUILD_GENERATOR = $$([ -f $(1)/CMakeCache.txt ] || echo -G Ninja)

configure: deps
	@cmake -S . -B $(BUILD) $(call NEW_BUILD_GENERATOR,$(BUILD)) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Many tests wait on sockets, the disk or child processes: twice as many
# tests as cores keep the cores busy (on two cores the suite took 31-37 s
# instead of 40-44 s).
TEST_JOBS ?= $(shell echo $$(( $(JOBS) * 2 )))

test: build
	@cd $(BUILD) && $(TEST_ENV) ctest --output-on-failure -j $(TEST_JOBS)

play: build
	@$(BUILD)/app/slidehaul $(ARGS)

bench-build: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks

bench: bench-build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

# libFuzzer targets in build-fuzz/, built with clang and run FUZZ_SECONDS each,
# FUZZ_PARALLEL at a time (FUZZ_TARGETS picks some). Not part of build or test.
FUZZ_SECONDS ?= 600
FUZZ_PARALLEL ?= 3
FUZZ_TARGETS ?=
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz $(call NEW_BUILD_GENERATOR,build-fuzz) -DSLIDEHAUL_FUZZ=ON -DSLIDEHAUL_TESTS=OFF -DSLIDEHAUL_BENCH=OFF >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz_all
	@fuzz/run build-fuzz $(FUZZ_SECONDS) $(FUZZ_PARALLEL) $(FUZZ_TARGETS)

# The local services server on SERVICES_PORT with the shipped configuration;
# the game uses it with: build/app/slidehaul --settings build/services-local/game-settings.json
SERVICES_PORT ?= 8443
services: build
	@mkdir -p $(BUILD)/services-local
	@cp content/app_config.android $(BUILD)/services-local/com.pebblin.slidehaul.android.json
	@$(BUILD)/tools/services/slidehaul-services --port $(SERVICES_PORT) --root $(BUILD)/services-local \
	    --cert-dir $(BUILD)/services-local --fill-endpoints --game-settings $(BUILD)/services-local/game-settings.json

# The game for the web in build-web/site (page, .wasm, packed content), built
# with Debian's emscripten against libraries of scripts/build-web-deps
# (cached in build-web-deps/ by version). web-test serves it on 127.0.0.1
# and plays Level_001 in headless chromium.
WEB_BUILD ?= build-web
# emcc runs on Node.js and needs Debian's Node.js modules.
WEB_ENV = NODE_PATH=$${NODE_PATH:-/usr/share/nodejs}
web-deps:
	@scripts/install-deps
	@scripts/install-web-deps

WEB_TARGETS = slidehaul_site
web: web-deps
	@prefix=$$($(WEB_ENV) JOBS=$(JOBS) scripts/build-web-deps | tail -1) && \
	  $(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) $(call NEW_BUILD_GENERATOR,$(WEB_BUILD)) -DCMAKE_BUILD_TYPE=Release -DSLIDEHAUL_TESTS=OFF -DSLIDEHAUL_BENCH=OFF \
	    -DSLIDEHAUL_WEB_PREFIX=$$prefix >/dev/null
	@$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS) --target $(WEB_TARGETS)

# The checks are built with the site, so they link while the game does.
web-test: WEB_TARGETS += web_platform_checks
web-test: web
	@node $(WEB_BUILD)/checks/web_platform_checks.js
	@web/test/run $(WEB_BUILD)/site

clean:
	@rm -rf build build-san build-fuzz build-web
