# Two commands for a fresh Debian 12 machine: `make run` and `make test`.
BUILD ?= build
SAN_BUILD ?= build-san
FUZZ_BUILD ?= build-fuzz
TESTS_DIR ?= build-tests
JOBS ?= $(shell nproc)
# make test builds its three trees at once, each with about half the jobs.
TREE_JOBS ?= $(shell echo $$(( ($(JOBS) + 1) / 2 )))
PREFIX ?= /usr/local
FUZZ_SECONDS ?= 180

CONFIGURE_GCC = cmake -S . -B $(BUILD) -G Ninja -DCMAKE_INSTALL_PREFIX=$(PREFIX) > /dev/null
CLANG = -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
CONFIGURE_SAN = cmake -S . -B $(SAN_BUILD) -G Ninja $(CLANG) -DLR_SANITIZE=ON > /dev/null
CONFIGURE_FUZZ = cmake -S . -B $(FUZZ_BUILD) -G Ninja $(CLANG) -DLR_FUZZ=ON > /dev/null

.PHONY: all deps configure build run test trees tree-gcc tree-san tree-fuzz \
        fuzz bench install clean

all: build

deps:
	@bash tools/install-deps.sh

configure: deps
	@$(CONFIGURE_GCC)

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/lr examples/hello.lrs

# The tests run in three trees: the gcc build; the clang build under
# AddressSanitizer and UndefinedBehaviorSanitizer, whose tests carry the
# prefix "san."; the fuzz targets, each replaying its corpus ("fuzz.").
# One ctest run holds them all.
test: trees
	@mkdir -p $(TESTS_DIR)
	@echo 'subdirs("$(abspath $(BUILD))" "$(abspath $(SAN_BUILD))" "$(abspath $(FUZZ_BUILD))")' \
	  > $(TESTS_DIR)/CTestTestfile.cmake
	@cd $(TESTS_DIR) && ctest --output-on-failure -j $(JOBS)

# Builds the three trees side by side; each tree's output shows whole once
# it is built.
trees: deps
	@$(MAKE) --no-print-directory -j 3 --output-sync=target tree-gcc tree-san tree-fuzz

tree-gcc:
	@$(CONFIGURE_GCC)
	@cmake --build $(BUILD) -j $(TREE_JOBS)

tree-san:
	@$(CONFIGURE_SAN)
	@cmake --build $(SAN_BUILD) -j $(TREE_JOBS)

tree-fuzz:
	@$(CONFIGURE_FUZZ)
	@cmake --build $(FUZZ_BUILD) -j $(TREE_JOBS)

# Runs every fuzz target for FUZZ_SECONDS, all at once (not part of test).
fuzz: deps
	@$(CONFIGURE_FUZZ)
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@bash tools/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Times the engine against tclsh, python3 and the system tools, and the
# rasteriser against QPainter, the window start-up against a minimal Qt
# widget program (not part of test).
bench: build
	@bash bench/run.sh $(BUILD)/lr
	@bash bench/startup.sh $(BUILD)/lr
	@bash bench/speed.sh $(BUILD)/lr
	@bash bench/chunks.sh $(BUILD)/lr
	@bash bench/objects.sh $(BUILD)/lr
	@bash bench/digest.sh $(BUILD)/lr
	@bash bench/compile.sh $(BUILD)/lr
	@bash bench/crypto.sh $(BUILD)/lr
	@bash bench/streams.sh $(BUILD)/lr
	@bash bench/sockets.sh $(BUILD)/lr
	@bash bench/decode_memory.sh $(BUILD)/lr
	@bash bench/field_memory.sh $(BUILD)/lr
	@bash bench/field_edits.sh $(BUILD)/lr
	@bash bench/stack_images.sh $(BUILD)/lr
	@cmake --build $(BUILD) --target image_bench > /dev/null 2>&1 || true
	@bash bench/images.sh $(BUILD)
	@bash bench/codecs.sh $(BUILD)
	@bash bench/sort.sh $(BUILD)/lr
	@bash bench/dates.sh $(BUILD)/lr
	@cmake --build $(BUILD) --target lr_bench_raster > /dev/null
	@QT_QPA_PLATFORM=offscreen $(BUILD)/lr_bench_raster
	@cmake --build $(BUILD) --target blend_bench > /dev/null
	@QT_QPA_PLATFORM=offscreen $(BUILD)/blend_bench
	@cmake --build $(BUILD) --target fill_bench > /dev/null
	@$(BUILD)/fill_bench
	@bash bench/text.sh $(BUILD)
	@bash bench/field.sh $(BUILD)
	@bash bench/html.sh $(BUILD)/lr
	@cmake --build $(BUILD) --target window_qt_bench window_move_bench > /dev/null
	@bash bench/windows.sh $(BUILD)

install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD) $(TESTS_DIR)
