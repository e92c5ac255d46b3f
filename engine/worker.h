#pragma once
#include <atomic>
#include <cstdint>

// The engine's worker thread runs the animation tick while the application is
// active. Main-thread code that touches shared drawing state holds it first: a hold
// returns once the worker is outside the tick, and it stays out until every hold is
// released. A hold waits only while a tick runs; work that makes or frees many images
// still holds the worker once around the whole batch, so the tick is not let in and
// shut out again between the images.

extern std::atomic<bool> gWorkerRunning;
extern std::atomic<int32_t> gWorkerStop;
extern std::atomic<int32_t> gWorkerHoldCount;
extern std::atomic<int32_t> gWorkerPaused;

// The routine the worker runs each active, unheld pass (the animation tick).
void SetWorkerTickRoutine(void (*routine)());
// Asked after each tick: true when the tick has nothing to do until the main thread
// changes something under a hold. The worker then sleeps until the next hold is
// released, in place of its 1 ms rhythm. With none, it keeps the rhythm.
void SetWorkerIdleTest(bool (*test)());

bool StartWorkerThread();
void HoldWorker();
void ResumeWorker();
void SetWorkerHold(int32_t count);
void SetWorkerHoldNoWait(int32_t count);
// Asks the worker to end and waits until it has.
void StopWorkerThread();
bool IsWorkerThread();

// Holds the worker for the object's life.
class WorkerHold {
 public:
  WorkerHold() { HoldWorker(); }
  ~WorkerHold() { ResumeWorker(); }
  WorkerHold(const WorkerHold&) = delete;
  WorkerHold& operator=(const WorkerHold&) = delete;
};
