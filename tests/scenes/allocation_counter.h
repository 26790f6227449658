#pragma once

/// How often the code in this program has asked for heap memory so far; shared libraries, such as Mesa, are left out.
/// One allocation may count more than once. Link `tarn_allocation_counter` to use it.
unsigned AllocationCount();
