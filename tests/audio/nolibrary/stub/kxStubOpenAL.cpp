// A stand-in for the OpenAL library that has only its first function, for the audio module's
// tests of a library that lacks the others.
extern "C" int alGetError() { return 0; }
