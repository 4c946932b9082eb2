#pragma once

#include <cstddef>
#include <string>

#include "platform/posix/posix_calls.h"

// The first `limit` bytes of the regular file `path`; empty when it is no regular file (a
// link, a pipe or a device is never opened) or cannot be read. For the small text files of
// the kernel and of lock folders that anybody may write to.
std::string ReadText(const PosixCalls& calls, const std::string& path, size_t limit);
