# Set-up, build, test and run in one place. `make run` and `make test` work on
# a fresh Debian 12 machine: they install whatever Debian packages are missing.

PRESET ?= $(if $(CI),ci,dev)
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)

# Let the work trees of one clone share compiled objects.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

# Build tools, libraries, the OFX readers, hledger (reads the CSV files
# back) and PDF tools the tests use, and
# the tools that draw the icons and build and check the package.
PACKAGES := cmake ninja-build g++ pkg-config ccache git \
  qt6-base-dev libgl-dev \
  libicu-dev zlib1g-dev libssl-dev \
  libmupdf-dev libharfbuzz-dev libfreetype-dev libopenjp2-7-dev libjbig2dec0-dev \
  libmujs-dev libjpeg-dev libgumbo-dev \
  libgtest-dev libgmock-dev libbenchmark-dev \
  qpdf ofx python3 python3-ofxparse python3-beancount beancount ledger-autosync \
  mupdf-tools poppler-utils time \
  clang libclang-rt-14-dev \
  librsvg2-bin dpkg-dev appstream desktop-file-utils man-db hledger

SAMPLE_PDF := examples/sample-statement.pdf
SAMPLE_QFX := $(BUILD_DIR)/sample-statement.qfx

# What `make screenshot` needs besides the build: a virtual display and a
# screen grabber. Installed by that target only.
SCREENSHOT_PACKAGES := xvfb xauth imagemagick xdotool
SCREENSHOT := build/screenshot.png

# `make install` (PREFIX, DESTDIR) and `make deb`, which also runs lintian
# over the package (installed by that target only).
PREFIX ?= /usr/local
DESTDIR ?=
DEB_DIR := $(BUILD_DIR)/deb
DEB_PACKAGES := lintian

.PHONY: deps configure build test run sample bench asan clients fuzz clean screenshot install deb

deps:
	@missing=$$(for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing missing packages:" $$missing; \
	  SUDO=$$( [ "$$(id -u)" -eq 0 ] || echo sudo ); \
	  $$SUDO apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq --no-install-recommends $$missing; \
	fi

configure: deps
	@[ -f $(BUILD_DIR)/build.ninja ] || cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# The Debian package of this build, in build/<preset>/deb/: CPack's DEB
# generator, Depends from dpkg-shlibdeps, then lintian (errors fail).
deb: build
	@$(MAKE) --no-print-directory deps PACKAGES="$(DEB_PACKAGES)"
	@rm -rf $(DEB_DIR)
	cd $(BUILD_DIR) && cpack -G DEB -B $(CURDIR)/$(DEB_DIR)
	lintian --fail-on error --info $(DEB_DIR)/varnoka_*.deb
	@echo "Wrote $$(ls $(DEB_DIR)/varnoka_*.deb)"

# Converts the bundled sample statement with default settings (a settings
# folder of its own, so the user's saved choices do not change the result).
run: build
	@rm -f $(SAMPLE_QFX)
	@XDG_CONFIG_HOME=$(CURDIR)/$(BUILD_DIR)/sample-config $(BUILD_DIR)/src/app/varnoka $(SAMPLE_PDF) $(SAMPLE_QFX); \
	status=$$?; \
	if [ -f $(SAMPLE_QFX) ]; then \
	  echo "Wrote $(SAMPLE_QFX): $$(grep -c '<STMTTRN>' $(SAMPLE_QFX)) transactions from $(SAMPLE_PDF)"; \
	fi; \
	exit $$status

# Starts the window on a virtual display with the bundled sample statement
# loaded and grabs the screen into build/screenshot.png, then turns to the
# Source tab (Ctrl+Tab) and grabs it into build/screenshot-source.png (a
# settings folder of its own, so the user's saved choices do not show; marked
# as started before, so the first-run notice does not cover the window).
# The same for the test statements named in SCREENSHOT_STATEMENTS (a
# statement of two accounts, one of several sections with their totals),
# drawn anew into build/screenshot-NAME.pdf and grabbed into
# build/screenshot-NAME.png and build/screenshot-source-NAME.png.
# SIZES grabs the sample in screens of other sizes, each into
# build/screenshot-WIDTHxHEIGHT.png and build/screenshot-source-WIDTHxHEIGHT.png:
#   make screenshot SIZES="1024x600 1366x768 1920x1080"
SIZES :=
SCREENSHOT_STATEMENTS := TwoAccounts Sections
screenshot: build
	@$(MAKE) --no-print-directory deps PACKAGES="$(SCREENSHOT_PACKAGES)"
	@rm -f $(SCREENSHOT) build/screenshot-*.png build/screenshot-*.pdf
	@for shot in $(if $(SIZES),$(SIZES),1200x760 $(SCREENSHOT_STATEMENTS)); do \
	  case $$shot in \
	    [0-9]*x[0-9]*) size=$$shot; pdf=$(SAMPLE_PDF); \
	      out=$(if $(SIZES),build/screenshot-$$shot.png,$(SCREENSHOT)); \
	      source=$(if $(SIZES),build/screenshot-source-$$shot.png,build/screenshot-source.png);; \
	    *) size=1200x760; pdf=build/screenshot-$$shot.pdf; \
	      out=build/screenshot-$$shot.png; source=build/screenshot-source-$$shot.png; \
	      $(BUILD_DIR)/tests/make-sample-statement $$shot $$pdf || exit 1;; \
	  esac; \
	  rm -rf build/screenshot-config && mkdir -p build/screenshot-config/Quillbrook && \
	  printf '[main]\ninstalled=1\n' > build/screenshot-config/Quillbrook/VARNOKA.ini && \
	  XDG_CONFIG_HOME=$(CURDIR)/build/screenshot-config xvfb-run -a -s "-screen 0 $${size}x24" sh -c "\
	    $(BUILD_DIR)/src/app/varnoka $$pdf & pid=\$$!; \
	    sleep 6; import -window root $$out; \
	    xdotool key ctrl+Tab; sleep 3; import -window root $$source; kill \$$pid" && \
	  test -s $$out && test -s $$source && echo "Wrote $$out and $$source" || exit 1; \
	done

# Draws the example statement anew (tests/support/ExampleStatement.cpp).
sample: build
	$(BUILD_DIR)/tests/make-sample-statement $(SAMPLE_PDF)

bench: build
	@if [ -x $(BUILD_DIR)/bench/varnoka_bench ]; then $(BUILD_DIR)/bench/varnoka_bench; else echo "no benchmarks yet"; fi

# The core layers under AddressSanitizer and UBSan.
asan: deps
	@[ -f build/asan/build.ninja ] || cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	cd build/asan && ctest --output-on-failure -L core -j $(JOBS)

# Reads every golden QFX with Actual's importer from npm (@actual-app/api,
# installed into build/clients; its native SQLite module is not built, since
# parsing a file needs no budget). Not part of `make test`: it needs the npm
# registry.
CLIENTS_DIR := build/clients
ACTUAL_API := @actual-app/api@26.9.0

clients:
	@command -v npm >/dev/null || { SUDO=$$( [ "$$(id -u)" -eq 0 ] || echo sudo ); \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq nodejs npm; }
	@mkdir -p $(CLIENTS_DIR)
	@[ -d $(CLIENTS_DIR)/node_modules/@actual-app/api ] || { \
	  [ -f $(CLIENTS_DIR)/package.json ] || echo '{"private": true}' > $(CLIENTS_DIR)/package.json; \
	  cd $(CLIENTS_DIR) && npm install --no-audit --no-fund --ignore-scripts $(ACTUAL_API); }
	NODE_PATH=$(CURDIR)/$(CLIENTS_DIR)/node_modules node tests/clients/actual_parse.js tests/ofx/golden/*.qfx

# libFuzzer over the readers (fuzz/): each target runs FUZZ_SECONDS from seeds
# the statement writer draws. A crash, a hang or an oracle breach stops the
# run and leaves its input in build/fuzz/crashes/ (make it a regression test).
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := date amount keyword value_oracle statement_run pdf_to_qfx zip

fuzz: deps
	@[ -f build/fuzz/build.ninja ] || cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	@rm -rf build/fuzz/seeds && build/fuzz/fuzz/fuzz-seeds build/fuzz/seeds
	@mkdir -p build/fuzz/crashes
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p build/fuzz/corpus/$$t; \
	  echo "fuzz_$$t: $(FUZZ_SECONDS) s"; \
	  build/fuzz/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=20 -rss_limit_mb=2048 \
	    -artifact_prefix=build/fuzz/crashes/$$t- build/fuzz/corpus/$$t build/fuzz/seeds/$$t \
	    > build/fuzz/$$t.log 2>&1 || { tail -n 60 build/fuzz/$$t.log; exit 1; }; \
	  grep -E '^#[0-9]+.*(DONE|pulse)' build/fuzz/$$t.log | tail -n 1; \
	done

clean:
	rm -rf build
