# The longest tests and roughly what each takes in CI's sanitizer build, in seconds. ctest starts
# the dearest first when it knows what tests cost, and a fresh build has run none: without these
# the whole-game runs, found last, start last and leave one core to finish them alone. Included
# by ctest after the discovered tests (tests/CMakeLists.txt); a name no longer found is passed
# over.
set(GEM_LONG_TESTS
    DeliveryKill.StonesCarriedAndDeliveredOnDiskAlwaysAddUp 40
    SaleKill.CoinsOnDiskAndStonesStillCarriedAlwaysAddUp 37
    GateKill.CoinsOnDiskAndThePricePaidAlwaysAddUp 36
    PurchaseKill.CoinsOnDiskAndTheUpgradesBoughtAlwaysAddUp 30
    StoreCrash.KillsDuringSavesNeverTearOrRollBackTheFile 21
    WholeGame.AFreshStartIsWonThroughBothGates 18
    BotGolden.AWholeGamePlaysByteForByteAsBefore 17
    Seeds/BotSeed.WinsAFreshStartWithinTheBand/0 17
    Seeds/BotSeed.WinsAFreshStartWithinTheBand/1 17
    Seeds/BotSeed.WinsAFreshStartWithinTheBand/2 17
    Bot.PlaysOnFromTheSavedProgress 16
    Bot.ARecordedSessionReplaysToTheSameEndState 8
    Balance.TheTableMatchesSingleBotRunsOfTheSameSeedsAndSettings 14
    Balance.BadArgumentsAreRefusedBeforeAnyGameStarts 5
    GuideInPlay.TheBotMeetsTheCaptionsInOrder 9
    Replays.AWindowSessionReplaysHeadlessAndInAWindow 6
    StoreProcesses.AGameOrAStoreSetBesideARunningGameRefuses 5
    StoreProcesses.HeadlessRunsThatCannotSaveSaySoAndExitOne 8
    PowerLoss.NoCrashImageOfABotGameResetsOrRollsBackPastTheSnapshotInFlight 10
    SteadyFrames.TheBotsGameAllocatesNothingOnceEveryKindOfFrameHasRun 10
    StoreCommand.GetOfAKeyNotSavedTellsTheDefaultOrThatItIsUnknown 5
    CommandLine.BadValuesExitTwoNamingTheirFlag 3
    Table/TimerUpdates.ComeEveryIntervalPlusUpToAFrameAndDrainTheBar/0 3)
while(GEM_LONG_TESTS)
  list(POP_FRONT GEM_LONG_TESTS name cost)
  set_tests_properties("${name}" PROPERTIES COST ${cost})
endwhile()
