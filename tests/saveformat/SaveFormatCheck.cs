// The save file checked against the runtime's own serialiser (BinaryFormatter), both ways:
//   write-typical FILE / write-fresh FILE   serialise the state to FILE
//   check-typical FILE / check-fresh FILE   deserialise FILE and compare every member with the state
//   time N FILE                             time N serialisations to memory and N in-place saves to FILE
// The states are the same as those of tests/game/data/typical_state.h. Compiled as TumbloBingo.exe, the name of the
// library that the game's save files name, so that the class below is the one they hold.

using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable]
public class PlayerDataToSave {
    public double softCurrencyNumber;
    public float hardCurrencyNumber;
    public int ballsNumber;
    public int softCurrencyFloor;
    public int hardCurrencyFloor;
    public int ballsFloor;
    public List<int> fruitsNumber;
    public int fruitsTypesNumber;
    public int keysNumber;
    public long outOfBallsAt;
    public bool outOfBalls;
    public float outOfBallsTimer;
    public int drawIndex;
    public List<int> drawNumbers;
    public List<int> gridNumbersSave;
    public bool isTuto;
    public bool rating;
    public bool gdpr;
    public int powerUpTutoCounter;
    public int powerUpIndex;
    public int abTest;
    public List<bool> shopItemOwned;
    public int shopItemUsed;
    public List<bool> buildingOwned;
    public List<bool> rewardReady;
    public List<long> rewardCollectedAt;
    public List<float> rewardTimer;
    public int tutoStep;
    public int chest;
    public int userID;
    public bool ballsReadyNotificationsActivated;
}

public static class SaveFormatCheck {
    static PlayerDataToSave Typical() {
        var s = new PlayerDataToSave();
        s.softCurrencyNumber = -1234.5678;
        s.hardCurrencyNumber = 0.12f;
        s.ballsNumber = 37;
        s.softCurrencyFloor = 3;
        s.hardCurrencyFloor = 1;
        s.ballsFloor = 2;
        s.fruitsNumber = new List<int>(new int[] {3, 0, 7, 1, 0, 2, 9, 0, 4, 5, 0, 1, 12, 0, 6});
        s.fruitsTypesNumber = 10;
        s.keysNumber = 4;
        s.outOfBallsAt = 638712345678901234;
        s.outOfBalls = true;
        s.outOfBallsTimer = 42.5f;
        s.drawIndex = 17;
        var draw = new int[75];
        for (int i = 0; i < 75; ++i) {
            draw[i] = i * 31 % 75 + 1;
        }
        s.drawNumbers = new List<int>(draw);
        var grid = new int[25];
        for (int column = 0; column < 5; ++column) {
            for (int row = 0; row < 5; ++row) {
                grid[column * 5 + row] = column * 15 + row * 7 % 15 + 1;
            }
        }
        s.gridNumbersSave = new List<int>(grid);
        s.isTuto = false;
        s.rating = true;
        s.gdpr = true;
        s.powerUpTutoCounter = 2;
        s.powerUpIndex = 3;
        s.abTest = 2;
        s.shopItemOwned = new List<bool>(new bool[] {true, false, true, false, false, true, false, false, true});
        s.shopItemUsed = 2;
        s.buildingOwned = new List<bool>(new bool[] {true, true, true, false, true, false, false, false, false, false});
        s.rewardReady = new List<bool>(new bool[] {false, true, false, false, true, false, false, false, false, false});
        var collected = new long[10];
        for (int i = 0; i < 6; ++i) {
            collected[i] = 638712000000000000 + i * 36000000000L;
        }
        s.rewardCollectedAt = new List<long>(collected);
        s.rewardCollectedAt.Capacity = 16;
        s.rewardTimer = null;
        s.tutoStep = 6;
        s.chest = 3;
        s.userID = 123456789;
        s.ballsReadyNotificationsActivated = false;
        return s;
    }

    static PlayerDataToSave Fresh() {
        var s = new PlayerDataToSave();
        s.ballsNumber = 50;
        s.isTuto = true;
        s.fruitsNumber = new List<int>();
        s.drawNumbers = new List<int>();
        s.gridNumbersSave = new List<int>(new int[25]);
        s.shopItemOwned = new List<bool>(new bool[] {true, false, false, false, false, false, false, false, false});
        s.buildingOwned = new List<bool>();
        s.rewardReady = new List<bool>();
        s.rewardCollectedAt = new List<long>();
        s.rewardTimer = new List<float>();
        return s;
    }

    static string Text(object value) {
        var list = value as IList;
        if (list == null) {
            return value == null ? "null" : Convert.ToString(value, System.Globalization.CultureInfo.InvariantCulture);
        }
        var parts = new List<string>();
        foreach (var entry in list) {
            parts.Add(Text(entry));
        }
        return "[" + string.Join(",", parts) + "]";
    }

    static int Check(PlayerDataToSave expected, string file) {
        PlayerDataToSave actual;
        using (var stream = File.OpenRead(file)) {
            actual = (PlayerDataToSave)new BinaryFormatter().Deserialize(stream);
        }
        int wrong = 0;
        foreach (var field in typeof(PlayerDataToSave).GetFields(BindingFlags.Public | BindingFlags.Instance)) {
            string want = Text(field.GetValue(expected));
            string got = Text(field.GetValue(actual));
            if (want != got) {
                Console.Error.WriteLine(field.Name + ": expected " + want + ", read " + got);
                ++wrong;
            }
        }
        if (expected.rewardCollectedAt != null && actual.rewardCollectedAt != null &&
            actual.rewardCollectedAt.Capacity != expected.rewardCollectedAt.Capacity) {
            Console.Error.WriteLine("rewardCollectedAt: expected capacity " + expected.rewardCollectedAt.Capacity +
                                    ", read " + actual.rewardCollectedAt.Capacity);
            ++wrong;
        }
        return wrong == 0 ? 0 : 1;
    }

    static void Write(PlayerDataToSave state, string file) {
        using (var stream = new FileStream(file, FileMode.Create)) {
            new BinaryFormatter().Serialize(stream, state);
        }
    }

    static void Time(int count, string file) {
        var formatter = new BinaryFormatter();
        var state = Typical();
        for (int i = 0; i < 100; ++i) {
            formatter.Serialize(new MemoryStream(), state);
        }
        var clock = Stopwatch.StartNew();
        for (int i = 0; i < count; ++i) {
            formatter.Serialize(new MemoryStream(), state);
        }
        double serialise = clock.Elapsed.TotalMilliseconds * 1000.0 / count;
        clock.Restart();
        for (int i = 0; i < count; ++i) {
            using (var stream = new FileStream(file, FileMode.Create)) {
                formatter.Serialize(stream, state);
            }
        }
        double save = clock.Elapsed.TotalMilliseconds * 1000.0 / count;
        var invariant = System.Globalization.CultureInfo.InvariantCulture;
        Console.WriteLine("{\"serialiseMicros\": " + serialise.ToString("F2", invariant) +
                          ", \"inPlaceSaveMicros\": " + save.ToString("F2", invariant) + "}");
    }

    public static int Main(string[] args) {
        if (args.Length == 2 && args[0] == "write-typical") {
            Write(Typical(), args[1]);
            return 0;
        }
        if (args.Length == 2 && args[0] == "write-fresh") {
            Write(Fresh(), args[1]);
            return 0;
        }
        if (args.Length == 2 && args[0] == "check-typical") {
            return Check(Typical(), args[1]);
        }
        if (args.Length == 2 && args[0] == "check-fresh") {
            return Check(Fresh(), args[1]);
        }
        if (args.Length == 3 && args[0] == "time") {
            Time(int.Parse(args[1]), args[2]);
            return 0;
        }
        Console.Error.WriteLine("usage: SaveFormatCheck write-typical|write-fresh|check-typical|check-fresh FILE" +
                                " | time N FILE");
        return 2;
    }
}
