# make run: install what is missing, build the program in Release and start Kelmora.
# make test: the same build, a sanitizer build of the core, then every test.
JOBS ?= $(shell nproc)
RELEASE := build/release
ASAN := build/asan

.PHONY: run test deps configure program release asan bench clean

deps:
	@bash tools/install-deps.sh

configure: deps
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release

# Only what the program needs: itself and the catalogues and defaults it ships.
program: configure
	cmake --build $(RELEASE) -j $(JOBS) --target kelmora kel_catalogues

release: configure
	cmake --build $(RELEASE) -j $(JOBS)

asan: deps
	cmake -S . -B $(ASAN) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEL_SANITIZE=ON -DKEL_GUI=OFF -DKEL_BENCH=OFF
	cmake --build $(ASAN) -j $(JOBS)

run: program
	./$(RELEASE)/kelmora

test: release asan
	cd $(RELEASE) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	cd $(ASAN) && ctest --output-on-failure -j $(JOBS)

bench: release
	./$(RELEASE)/kel_bench

clean:
	rm -rf build
