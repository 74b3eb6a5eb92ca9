# Two commands for a fresh Debian 12 machine: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: all deps configure build run test bench install clean

all: build

deps:
	@bash tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_INSTALL_PREFIX=$(PREFIX) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/lr examples/hello.lrs

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Times the engine against tclsh, python3 and the system tools (not part of
# test).
bench: build
	@bash bench/run.sh $(BUILD)/lr
	@bash bench/speed.sh $(BUILD)/lr
	@bash bench/chunks.sh $(BUILD)/lr
	@bash bench/digest.sh $(BUILD)/lr

install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD)
