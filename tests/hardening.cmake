# Fault injection and bad input: refused allocations at every call an operation makes, and the
# null, out-of-range and overlong arguments that the interfaces accept.

# alloc_mem is wrapped: the test turns chosen calls into the tracker's own refusal.
listlab_gtest(fault_injection_test SOURCES fault_injection_test.cpp
              LIBS intlist listlab_seam_alloc_refusal)

listlab_gtest(bad_input_test SOURCES bad_input_test.cpp LIBS intlist vetkit)
