#pragma once
// The C++20 coroutine library under one name, `quorvell::coro`: the standard <coroutine>
// where the library has it, <experimental/coroutine> where it has only that (libc++ 13, as
// in emscripten 3.1).

#if __has_include(<coroutine>)
#include <coroutine>
namespace quorvell::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace quorvell::coro
#else
#include <experimental/coroutine>
namespace quorvell::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace quorvell::coro
#endif
