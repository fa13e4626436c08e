# make run: install what is missing, build in Release and start Kelmora.
# make test: the same build, a sanitizer build of the core, then every test.
JOBS ?= $(shell nproc)
RELEASE := build/release
ASAN := build/asan

.PHONY: run test deps release asan bench clean

deps:
	@bash tools/install-deps.sh

release: deps
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE) -j $(JOBS)

asan: deps
	cmake -S . -B $(ASAN) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEL_SANITIZE=ON -DKEL_GUI=OFF -DKEL_BENCH=OFF
	cmake --build $(ASAN) -j $(JOBS)

run: release
	./$(RELEASE)/kelmora

test: release asan
	cd $(RELEASE) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	cd $(ASAN) && ctest --output-on-failure -j $(JOBS)

bench: release
	./$(RELEASE)/kel_bench

clean:
	rm -rf build
