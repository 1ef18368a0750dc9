// The video memory the current GL renderer reports, in bytes: GLX_MESA_query_renderer, else
// GL_NVX_gpu_memory_info; none without a current context or a driver that says.
#pragma once

#include <cstdint>
#include <optional>

std::optional<uint64_t> RendererVideoMemoryBytes();
