// Placeholder source for a folder library that has no code yet.
namespace { [[maybe_unused]] int dravoli_empty_unit; }
