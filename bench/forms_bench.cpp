// Filling the editors' pick lists and record lists, the largest a page needs.
// Built only where the benchmarks link the form layer.
#ifdef QV_HAVE_FORMS

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "forms/forms.h"

namespace {

forms::Form& BenchForm() {
  static forms::FormsApplication* application = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char program[] = "qv_bench";
    static char* argv[] = {program, nullptr};
    return new forms::FormsApplication(argc, argv, "TLV Edit");
  }();
  (void)application;
  static forms::Form* form = [] {
    auto* made = new forms::Form("FBench");
    made->SetClientSize(782, 549);
    made->AddComboBox("s_cCaptain", {10, 10, 200, 21});
    made->AddListBox("ListBox", {10, 40, 200, 480});
    made->Show();
    return made;
  }();
  return *form;
}

std::vector<std::string> Lines(int count) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(count));
  char line[40];
  for (int i = 1; i <= count; ++i) {
    std::snprintf(line, sizeof line, "%03d- Record %d", i, i);
    lines.emplace_back(line);
  }
  return lines;
}

// A page's pick lists together: 60,000 items, selection set afterwards.
void BM_FillComboItems(benchmark::State& state) {
  forms::ComboBox& combo = *BenchForm().Find<forms::ComboBox>("s_cCaptain");
  const std::vector<std::string> lines = Lines(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    combo.SetItems(lines);
    combo.SetItemIndex(static_cast<int>(lines.size()) / 2);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FillComboItems)->Arg(1000)->Arg(60000)->Unit(benchmark::kMillisecond);

// The record list rebuilt line by line in one batch, as the pages do.
void BM_FillListLines(benchmark::State& state) {
  forms::ListBox& list = *BenchForm().Find<forms::ListBox>("ListBox");
  const std::vector<std::string> lines = Lines(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    list.BeginUpdate();
    list.Clear();
    for (const std::string& line : lines) list.AddItem(line);
    list.SetItemIndex(static_cast<int>(lines.size()) - 1);
    list.EndUpdate();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FillListLines)->Arg(999)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

#endif  // QV_HAVE_FORMS
