// Planted for the check's own test: never compiled.
Task<> Planted(Ref<Thing> self) {
  co_await WaitWhile([self] { return static_cast<bool>(self); });
  co_await WaitUntil([&] { return true; });
  co_await Delay(
      Seconds([copy = self] { return 1; }));
}
