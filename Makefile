# Entry points for people and CI. Every target installs what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
SAN ?= 0
CMAKE_FLAGS ?=
ifeq ($(SAN),1)
  BUILD := build-san
  CMAKE_FLAGS += -DSLIDEHAUL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
endif

.PHONY: deps configure build test play bench clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

play: build
	@$(BUILD)/app/slidehaul $(ARGS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

clean:
	@rm -rf build build-san
