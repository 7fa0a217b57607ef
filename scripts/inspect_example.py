#!/usr/bin/env python3
"""Drives a running client through its inspection channel, as a player would:
logs in as the demo account, opens a cash table with bots, sits with the
least buy-in, plays three hands by calling (checking when there is nothing to
call) and leaves the table. Prints each step.

    scripts/run.sh --inspect 7400 &            # server and client
    scripts/inspect_example.py --port 7400     # this script

With a client started with --data-dir DIR, pass --data-dir DIR too (the
channel's token is in that folder).
"""

import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from holdem_inspect import InspectError, Inspector, walk  # noqa: E402

LIST = "SelectedGameParentCash"
TABLE = "GameScreeen"


def shown(ui, path):
    try:
        return ui.node(path)["shown"]
    except InspectError:
        return False


def log_in(ui, user, password):
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        if shown(ui, "GameSelectionScreen") or shown(ui, "LobbyScreeen"):
            print("step: already logged in (remembered login)")
            return
        if shown(ui, "LoginScreen/btnLogin"):
            break
        time.sleep(0.2)
    ui.type("LoginScreen/LoginUsername", user)
    ui.type("LoginScreen/LoginPassword", password, secret=True)
    ui.tap("LoginScreen/btnLogin")
    ui.wait("GameSelectionScreen", "shown", 20)
    print("step: logged in")


def open_bot_table(ui):
    if shown(ui, "GameSelectionScreen"):
        ui.tap("GameSelectionScreen/btnCashGame")
    elif not shown(ui, "LobbyScreeen/btnCashGame"):
        raise InspectError("neither the game selection nor the lobby is on screen")
    else:
        ui.tap("LobbyScreeen/btnCashGame")
    ui.wait(f"{LIST}/TableData[0]/GameButton", "shown", 20)
    rows = ui.dump(LIST, depth=2)
    for row in rows.get("children", []):
        fields = {c["name"]: c for c in row.get("children", [])}
        seated, _, seats = fields.get("Seats", {}).get("text", "0/0").partition("/")
        if seated.isdigit() and seats.isdigit() and 0 < int(seated) < int(seats) and fields["GameButton"]["shown"]:
            print(f"step: table \"{fields['GameName']['text']}\", {seated} of {seats} seats taken by bots")
            ui.tap(fields["GameButton"]["path"])
            ui.wait(TABLE, "shown", 20)
            return
    raise InspectError("no cash table with bots and a free seat in the list")


def sit_with_least_buy_in(ui):
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        table = ui.dump(TABLE, depth=1)
        seats = [c for c in table.get("children", [])
                 if c["name"].startswith("Seat") and c["shown"] and c.get("interactable")]
        if seats:
            ui.tap(seats[0]["path"])
            break
        time.sleep(0.3)
    else:
        raise InspectError("no free seat shown at the table")
    slider = ui.wait(f"{TABLE}/BuyinPanel/buyinSlider", "shown", 10)
    ui.set(slider["path"], slider["minValue"])
    ui.tap(f"{TABLE}/BuyinPanel/btnSelectBuyin")
    ui.wait(f"{TABLE}/BuyinPanel", "hidden", 10)
    print(f"step: seated with {slider['minValue']:g} chips")


def play_hands_by_calling(ui, hands, limit_seconds):
    acted = []
    deadline = time.monotonic() + limit_seconds
    while time.monotonic() < deadline:
        # The label shows the hand's number once a hand is dealt (the table's
        # name before).
        hand = ui.node(f"{TABLE}/txtGameName").get("text", "")
        hand = hand if hand.isdigit() else ""
        if len(acted) >= hands and hand != acted[-1]:
            print(f"step: {hands} hands played")
            return
        try:
            ui.wait(f"{TABLE}/Bet", "shown", 2)
        except InspectError:
            continue
        # Taps in the first moments of a turn are ignored (against taps meant
        # for the turn before); wait them out.
        time.sleep(0.6)
        button = f"{TABLE}/Bet/btnCall" if shown(ui, f"{TABLE}/Bet/btnCall") else f"{TABLE}/Bet/btnCheck"
        try:
            ui.tap(button)
            ui.wait(f"{TABLE}/Bet", "hidden", 5)
        except InspectError as error:
            print(f"step: {error} (trying again)")
            continue
        if hand and (not acted or acted[-1] != hand):
            acted.append(hand)
            print(f"step: hand #{hand}: {button.rsplit('/', 1)[1][3:].lower()}")
    raise InspectError(f"only {len(acted)} hands played in {limit_seconds} s")


def leave(ui):
    ui.tap(f"{TABLE}/btnLobby")
    ui.wait("messagePanel/btnAffirmativeAction", "shown", 10)
    ui.tap("messagePanel/btnAffirmativeAction")
    ui.wait("LobbyScreeen", "shown", 20)
    print("step: left the table, back in the lobby")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--data-dir", default=None)
    parser.add_argument("--user", default="demo")
    parser.add_argument("--password", default=os.environ.get("HOLDEM_DEMO_PASSWORD", "demo123"))
    parser.add_argument("--hands", type=int, default=3)
    parser.add_argument("--quit", action="store_true", help="quit the client at the end")
    options = parser.parse_args()
    try:
        with Inspector.connect(options.port, data_dir=options.data_dir, log=lambda text: print(f"  {text}")) as ui:
            log_in(ui, options.user, options.password)
            open_bot_table(ui)
            sit_with_least_buy_in(ui)
            play_hands_by_calling(ui, options.hands, limit_seconds=120 + 60 * options.hands)
            leave(ui)
            if options.quit:
                ui.quit()
    except (InspectError, OSError) as error:
        print(f"inspect_example: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
