# make run [APP=ovelin]   install what is missing, build, start an editor
# make test               install what is missing, build, run every test
# make sanitize           the tests under AddressSanitizer + UBSan (build-asan/)
# make format-check       every C++ source against .clang-format (make format fixes)
# make install PREFIX=... both editors, launchers, icons, manual pages and the preset file type
# make package           the Debian package build/vek-editors_VERSION_ARCH.deb
APP ?= tarvik
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

ifeq ($(APP),ovelin)
APP_BINARY := $(BUILD)/ovelin/ovelin
else ifeq ($(APP),tarvik)
APP_BINARY := $(BUILD)/tarvik/bin/tarvik
else
$(error APP must be tarvik or ovelin)
endif

.PHONY: deps configure build run test sanitize bench install package format format-check clean

deps:
	@./scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(APP_BINARY) $(ARGS)

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

sanitize:
	@$(MAKE) --no-print-directory test BUILD=build-asan BUILD_TYPE=Debug CMAKE_FLAGS="-DVEK_SANITIZE=ON $(CMAKE_FLAGS)"

install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	@cd $(BUILD) && cpack -G DEB

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b || exit 1; done

SOURCES = git ls-files -z -- '*.cpp' '*.h'

format: deps
	@$(SOURCES) | xargs -0 clang-format -i

format-check: deps
	@$(SOURCES) | xargs -0 clang-format --dry-run -Werror

clean:
	rm -rf $(BUILD) build-asan
