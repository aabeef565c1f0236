// The form engine's library exists before its first module lands.
namespace e7700 {}
