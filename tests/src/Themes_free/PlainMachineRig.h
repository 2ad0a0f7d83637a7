#pragma once

#include "src/Model/Theme/MachineRig.h"
#include "src/Themes_free/SymbolBoard.h"

#include <algorithm>
#include <fmt/core.h>

namespace casino {

namespace machines {

enum Machine {
    Egypt = 11,
    Aztec = 10002,
    Didira = 10009,
    RovuzAdiv = 10023,
    DizudodoZurov = 10026,
    Ladybug = 10030,
    Zavizered = 10036,
    Romantic = 10038,
    DavaZuviva = 10074,
    ZoduvIzev = 10079,
    MayanTreasure = 10061,
    NewMascots = 10094,
    ParisNight = 10003,
    Eclipse = 10005,
    Buffalo = 10006,
    Coyote = 10007,
    NileQueen = 10008,
    India = 10011,
    Voraz = 10012,
    Sevens = 10013,
    Roruror = 10020,
    Vuvur = 10044,
    Zerez = 10045,
    Zazu = 10046,
    Zororoviru = 10049,
    Basketball = 10058,
    CatsStorm = 10060,
    Roses = 10062,
    Mermaids = 10077,
    Moon = 10015,
    Pirates = 10016,
    Dream = 10018,
    Frog = 10024,
    Unicorn = 10025,
    BoxingKing = 10027,
    Gladiator = 10028,
    Arctic = 10029,
    BlackPearl = 10032,
    MasterPiece = 10034,
    JackBean = 10035,
    Island = 10040,
    Aliens = 10047,
    Waves = 10041,
    Temple = 10042,
    GoldRush = 10053,
    Smaug = 10054,
    Eagles = 10057,
    CatchMe = 10059,
    HappyRace = 10063,
    ZadaVov = 10064,
    RuduVavuva = 10052,
    WildEaster = 10065,
    ThreeDragons = 10021,
    WildWolves = 10055,
    Duzeve = 10066,
    Belmont = 10067,
    VurivaZuriv = 10068,
    DoubleDragon = 10069,
    WondersBar = 10071,
    Mustang = 10073,
    GoldMonkey = 10076,
    Africa = 10078,
    Neverland = 10080,
    RododoRovad = 10081,
    KingGold = 10084,
    VozidAvevo = 10093,
    RaziraduzuruRov = 10088,
    VizeVurave = 10097,
    Wolfrun = 30001,
    Cleopatra = 30002,
};

}

/// Stands registered machines, one after another, on an empty scene with their own art. Symbols are written as words,
/// a reel from the bottom up and a board with "/" between its reels: "w w 3 / s 4 4".
class PlainMachineRig : public MachineRig {
protected:
    void open(int id) {
        if (!ctl) game.startBare({"res/commonLayout", "res/commonWinNotify"});
        if (theme) theme->removeFromParent();
        game.install(fmt::format("theme_resource/theme{}", id));
        mount(THEME_LIST().build(id));
    }

    static SymbolMatrix board(const std::string& words) { return symbolBoard(words); }
    static SymbolList reelOf(const std::string& words) { return board(words).front(); }

    /// Takes a result as the controller would, and puts it on the reels at once. What is left out is filled with 7.
    void take(const std::string& words, std::string_view fields = R"({"win_lines": []})") {
        SymbolMatrix reels = board(words);
        reels.resize(theme->col);
        Value matrix = Value::list();
        for (SymbolList& reel : reels) {
            reel.append(SymbolList::filled(theme->row - reel.size(), 7));
            Value column = Value::list();
            for (Symbol key : reel)
                column.push(key.toValue());
            matrix.push(column);
        }
        theme->clearAnimate();
        theme->cleanStatus(false);
        ctl->rets = tools::json(fields);
        ctl->rets.set("item_list", matrix);
        theme->onSpinStop(ctl->rets);
        theme->genSpecials();
        for (int reel : reels.indices())
            for (int row : reels[reel].indices())
                theme->updateCellSprite(*theme->retCell({reel, row}), reels[reel][row], {.col = reel, .index = row});
    }

    /// Rolls a reel onto a result, and gives all that entered it on the way. A reel that rolls again in the same spin,
    /// as in a respin, keeps what the machine noted of its first landing.
    SymbolList land(int reel, const SymbolList& result, bool sameSpin = false) {
        ReelColumn& column = *theme->spinLayer->spins[reel];
        if (!sameSpin) theme->cleanStatus(false);
        column.spin(0.1, theme->inFreeSpins(), theme->call([] {}));
        column.setRet(result);
        SymbolList entered;
        Ref<ReelCell> top = column.getRetCell(theme->row + 2);
        game.waitUntil([&] {
            const auto highest = std::ranges::max(column.cells, {}, [](const auto& cell) { return cell->y(); });
            if (std::exchange(top, highest) != highest) entered.push(top->key);
            return !column.running;
        });
        return entered;
    }

    /// Checks how the keys that entered a reel begin; "." is any plain symbol.
    static void expectEntered(const SymbolList& seen, const std::string& words) {
        const SymbolList wanted = reelOf(words);
        for (int index : wanted.indices())
            EXPECT_TRUE(wanted[index] == "." ? seen[index].isNumber() : seen[index] == wanted[index]) << index;
    }

    static int countNamed(const Node& parent, std::string_view name) {
        return std::ranges::count_if(parent.children(), [name](const auto& child) { return child->name() == name; });
    }

    ReelCell& dressed(Symbol key, const CellSlot& slot) {
        ReelCell& cell = *theme->retCell({slot.col, 1});
        theme->updateCellSprite(cell, key, slot);
        return cell;
    }

    /// The numbers of the reels for which something holds, as "234".
    std::string reelsWhere(const std::function<bool(int)>& holds) const {
        std::string reels;
        for (int reel : range(1, theme->col))
            if (holds(reel)) reels += std::to_string(reel);
        return reels;
    }

    /// Runs one of the machine's steps, and gives the time until it hands on.
    double runStep(std::string_view key) {
        bool handedOn = false;
        theme->defineStep("self_jackpot_item", [&handedOn](Value&) { handedOn = true; });
        ctl->rets.set("self_jackpot_item", true);
        theme->findStep(key)(ctl->rets);
        return secondsUntil([&handedOn] { return handedOn; });
    }

    /// The pictures that lie directly on the effect node, without the machine's folder.
    std::vector<std::string> effectPictures() const {
        std::vector<std::string> pictures;
        for (const auto& child : theme->animateNode().children())
            if (const auto sprite = Ref<Node>(child).as<Sprite>())
                pictures.push_back(sprite->describe().picture.substr(theme->getPic("").size()));
        return pictures;
    }
};

}
