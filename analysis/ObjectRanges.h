// Steps that work on each joint or member by itself (combinations, member checks), split over
// a few threads, each on a contiguous range of the objects. Nothing shared is written in a
// range: what a range gathers (message lines, maxima, flags) is merged in range order after
// all have ended, so the results are the same for any number of threads.
#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace kel {

// The number of ranges for a step over count objects: 1 for a small model, else the thread
// setting of the factorisation (0: as many as the processor has, up to four).
int ObjectRanges(std::size_t count);

// Runs work(part, begin, end) for parts contiguous ranges of [0, count), part 0 on the calling
// thread; an exception of a range is thrown again, the first in range order, once all have
// ended.
template <class Work>
void ForObjectRanges(std::size_t count, int parts, Work&& work) {
    if (parts <= 1) {
        work(0, std::size_t{0}, count);
        return;
    }
    const auto bound = [count, parts](int p) { return count * static_cast<std::size_t>(p) / parts; };
    std::vector<std::exception_ptr> errors(static_cast<std::size_t>(parts));
    auto run = [&](int p) {
        try {
            work(p, bound(p), bound(p + 1));
        } catch (...) {
            errors[static_cast<std::size_t>(p)] = std::current_exception();
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<std::size_t>(parts - 1));
    for (int p = 1; p < parts; ++p) {
        try {
            helpers.emplace_back(run, p);
        } catch (const std::system_error&) {
            run(p);  // no thread to be had: the range is done here, with the same result
        }
    }
    run(0);
    for (std::thread& h : helpers) h.join();
    for (const std::exception_ptr& e : errors)
        if (e) std::rethrow_exception(e);
}

// Appends the lines of every range, in range order.
inline void AppendLines(std::vector<std::string>& to, std::vector<std::vector<std::string>>& parts) {
    std::size_t n = to.size();
    for (const auto& p : parts) n += p.size();
    to.reserve(n);
    for (auto& p : parts)
        for (std::string& s : p) to.push_back(std::move(s));
}

}  // namespace kel
