import QtQuick
import Holdem
import Holdem.Ui

// The action bar at the bottom right of the table, beside the own seat:
// large action buttons along the bottom edge (fold at the far left, all-in
// at the top right, away from it), the call amount and the raise total on
// their buttons, and above them the raise slider with minus and plus, the
// quick amounts and the extra-time button. Rows the model hides collapse.
NodeItem {
    id: root
    required property BetPanel panel
    node: panel

    implicitWidth: 1280
    implicitHeight: 720

    // The bar's column, right-aligned on the canvas and clear of the own
    // seat (x 440 to 840 along the bottom).
    readonly property real barWidth: 416
    readonly property real barRight: 1268
    readonly property bool keyHints: panel.keyboardInUse

    // Keys reach the model only while the bar is shown.
    BetKeyboard {
        objectName: "betKeyboard"
        panel: root.panel
        visible: root.panel.shown
    }

    function flashes(name) {
        const names = root.panel.flashingButtons
        for (let i = 0; i < names.length; ++i)
            if (names[i] === name)
                return true
        return false
    }

    Rectangle {
        objectName: "barBacking"
        x: column.x - 10
        y: column.y - 10
        width: column.width + 20
        height: column.height + 20
        radius: 22
        color: "#0a1510"
        border.color: "#d4af37"
        border.width: 2
        // Taps on the bar's backing stay in the bar.
        MouseArea { anchors.fill: parent }
    }

    Column {
        id: column
        objectName: "barColumn"
        width: root.barWidth
        x: root.barRight - width
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        spacing: 10

        // Extra time on the left; the amount the slider holds; all-in on the right.
        Item {
            visible: root.panel.btnMoreTime.shown || root.panel.AllInButton.shown || root.panel.panelBetOptions.shown
            width: parent.width
            height: 56
            BetActionButton {
                objectName: "btnMoreTime"
                model: root.panel.btnMoreTime
                title: "+ TIME"
                color: "#20384a"
                width: 128
                height: 56
                anchors.left: parent.left
            }
            Rectangle {
                objectName: "raiseAmount"
                visible: root.panel.panelBetOptions.shown
                anchors.centerIn: parent
                width: 112
                height: 44
                radius: 22
                color: "#0b1a12"
                // Digits being typed are marked until Enter takes them.
                border.color: root.panel.typingAmount ? "#f3d36b" : "#3d566b"
                border.width: root.panel.typingAmount ? 2 : 1
                TextView {
                    objectName: "txtRaiseSlider"
                    model: root.panel.txtRaiseSlider
                    anchors.fill: parent
                    horizontalAlignment: Text.AlignHCenter
                    defaultColor: "#ffffff"
                    font.pixelSize: 20 * TextScale.factor
                    font.bold: true
                }
            }
            BetActionButton {
                objectName: "AllInButton"
                model: root.panel.AllInButton
                title: "ALL IN"
                note: root.panel.allInArmed ? "TAP AGAIN" : root.panel.allInNeedsHold ? "HOLD" : ""
                color: "#7a2a8c"
                width: 128
                height: 56
                anchors.right: parent.right
                flashing: root.flashes("AllInButton")
                keyHint: "A"
                showKeyHint: root.keyHints
                keyFocused: root.panel.keyFocus === "AllInButton"
                holding: root.panel.allInHolding
                holdSeconds: 0.5
                onPressedDown: root.panel.AllInPress()
                onReleased: root.panel.AllInRelease()
            }
        }

        // Quick amounts and the slider, shown when a bet or raise is offered.
        Column {
            objectName: "panelBetOptions"
            visible: root.panel.panelBetOptions.shown
            width: parent.width
            spacing: 10

            Row {
                objectName: "quickAmounts"
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 4
                BetActionButton { objectName: "btn1By2Pot"; model: root.panel.btn1By2Pot; compact: true; spokenName: "Half the pot"; title: "\u00BD"; amount: "POT"; width: 56 }
                BetActionButton { objectName: "btn2By3Pot"; model: root.panel.btn2By3Pot; compact: true; spokenName: "Two thirds of the pot"; title: "\u2154"; amount: "POT"; width: 56 }
                BetActionButton { objectName: "btnPotRaise"; model: root.panel.btnPotRaise; compact: true; spokenName: "The pot"; title: "POT"; width: 56 }
                BetActionButton { objectName: "btnX2"; model: root.panel.btnX2; compact: true; spokenName: "Twice"; title: "x2"; width: 56 }
                BetActionButton { objectName: "btnX3"; model: root.panel.btnX3; compact: true; spokenName: "Three times"; title: "x3"; width: 56 }
                BetActionButton { objectName: "btnX5"; model: root.panel.btnX5; compact: true; spokenName: "Five times"; title: "x5"; width: 56 }
                BetActionButton { objectName: "btnAllInRaise"; model: root.panel.btnAllInRaise; compact: true; spokenName: "Maximum"; title: "MAX"; width: 56 }
            }

            Item {
                width: parent.width
                height: 64
                BuyinRoundButton {
                    id: minus
                    objectName: "raiseSliderMinusButton"
                    spokenName: "Less"
                    model: root.panel.raiseSliderMinusButton
                    glyph: "\u2212"
                    glyphSize: 36
                    width: 60
                    height: 60
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                }
                BuyinSlider {
                    objectName: "sliderRaise"
                    spokenName: "Raise amount"
                    model: root.panel.sliderRaise
                    anchors.left: minus.right
                    anchors.right: plus.left
                    anchors.leftMargin: 10
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    height: 64
                }
                BuyinRoundButton {
                    id: plus
                    objectName: "raiseSliderPlusButton"
                    spokenName: "More"
                    model: root.panel.raiseSliderPlusButton
                    glyph: "+"
                    glyphSize: 36
                    width: 60
                    height: 60
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }

        // The actions, fold first; check and call share a place, as do
        // raise and bet.
        Row {
            objectName: "actions"
            anchors.right: parent.right
            spacing: 8
            BetActionButton {
                objectName: "btnFold"
                model: root.panel.btnFold
                title: "FOLD"
                color: "#8e2a2a"
                width: 124
                flashing: root.flashes("btnFold")
                keyHint: "F"
                showKeyHint: root.keyHints
                keyFocused: root.panel.keyFocus === "btnFold"
            }
            BetActionButton {
                objectName: "btnCheck"
                model: root.panel.btnCheck
                title: "CHECK"
                color: "#2e7d4f"
                width: 138
                flashing: root.flashes("btnCheck")
                keyHint: "C"
                showKeyHint: root.keyHints
                keyFocused: root.panel.keyFocus === "btnCheck"
            }
            BetActionButton {
                objectName: "btnCall"
                model: root.panel.btnCall
                title: "CALL"
                amount: root.panel.txtCallAmount.text
                color: "#2e7d4f"
                width: 138
                flashing: root.flashes("btnCall")
                keyHint: "C"
                showKeyHint: root.keyHints
                keyFocused: root.panel.keyFocus === "btnCall"
            }
            BetActionButton {
                objectName: "btnBet"
                model: root.panel.btnBet
                title: "BET"
                amount: root.panel.txtBetValue.text
                color: "#c99a2e"
                textColor: "#1d1606"
                width: 138
                flashing: root.flashes("btnBet")
                keyHint: "R"
                showKeyHint: root.keyHints
                keyFocused: root.panel.keyFocus === "btnBet"
            }
            BetActionButton {
                objectName: "btnRaise"
                model: root.panel.btnRaise
                title: "RAISE TO"
                amount: root.panel.txtRaiseValue.text
                color: "#c99a2e"
                textColor: "#1d1606"
                width: 138
                flashing: root.flashes("btnRaise")
                keyHint: "R"
                showKeyHint: root.keyHints
                keyFocused: root.panel.keyFocus === "btnRaise"
            }
        }
    }
}
