# The compiler cache's settings, sourced by the build scripts from the checkout's root. Keys hold
# paths relative to the checkout, so another clone reuses what this one compiled. On a miss the
# cache reads the dependency list the compiler writes anyway (-MD) instead of running the
# preprocessor first, which a cold build pays on every file: a few percent of a batch's compile,
# a third of a syntax check's.
export CCACHE_BASEDIR="$PWD"
export CCACHE_DEPEND=1
