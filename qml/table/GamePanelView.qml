import QtQuick
import Holdem
import Holdem.Ui

// The table screen on the landscape canvas: the felt with its rail, the seat
// views around it (the own seat at the bottom centre), free-seat buttons,
// the community cards and the pot in the middle, the room's name and the
// table controls along the top, the pre-action boxes at the bottom right,
// and the buy-in and big-cards panels over everything.
Item {
    id: table
    required property GamePanel panel
    // The settings screen, for the four-colour deck switch.
    property SettingsPanel settings: null
    readonly property bool fourColour: settings ? settings.fourColourDeck : false

    visible: panel.shown
    width: 1280
    height: 720

    // A window taller than wide gets the portrait layout: the model moves the
    // seats, the board, the pot and the dealer for it.
    readonly property bool portrait: height > width
    Binding {
        target: table.panel
        property: "portraitLayout"
        value: table.portrait
    }

    // Where the felt sits (the model places the seats and the pot around it).
    readonly property point tableCentre: panel.tableCentre
    readonly property size feltSize: panel.feltSize

    // Repeater models: plain lists of what each delegate needs, so delegates
    // read only their own model data.
    readonly property var boardSlots: {
        const list = []
        for (const card of table.panel.TableCards)
            list.push({ card: card, fourColour: table.fourColour })
        return list
    }
    readonly property var seatSlots: {
        const list = []
        // Read for its change signal: the places and the bets move together.
        const centre = table.tableCentre
        for (let i = 0; i < table.panel.maxSeats; ++i)
            list.push({ seat: table.panel.seatAt(i), fourColour: table.fourColour, bet: table.panel.betOffsetAt(i), centre: centre })
        return list
    }
    readonly property var sitSlots: {
        const list = []
        for (let i = 0; i < table.panel.maxSeats; ++i)
            list.push({ button: table.panel.seatButtonAt(i) })
        return list
    }
    // The room around the table.
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#0c1d16" }
            GradientStop { position: 1.0; color: "#050b08" }
        }
    }

    // The rail and the felt.
    Rectangle {
        id: rail
        width: table.feltSize.width + 44
        height: table.feltSize.height + 44
        x: table.tableCentre.x - width / 2
        y: table.tableCentre.y - height / 2
        radius: height / 2
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#5a3a22" }
            GradientStop { position: 0.5; color: "#3b2414" }
            GradientStop { position: 1.0; color: "#24150b" }
        }
        border.color: "#1a0f07"
        border.width: 3

        Rectangle {
            id: felt
            anchors.centerIn: parent
            width: table.feltSize.width
            height: table.feltSize.height
            radius: height / 2
            border.color: "#c9a45c"
            border.width: 2
            gradient: Gradient {
                GradientStop { position: 0.0; color: "#1f7a4a" }
                GradientStop { position: 0.55; color: "#17643b" }
                GradientStop { position: 1.0; color: "#0f4a2b" }
            }

            // The inner betting line.
            Rectangle {
                anchors.centerIn: parent
                width: parent.width - 120
                height: parent.height - 110
                radius: height / 2
                color: "transparent"
                border.color: "#2f8f5c"
                border.width: 2
                opacity: 0.6
            }

        }
    }

    // The dealer's place, where the cards are dealt from.
    Rectangle {
        objectName: "imgDealer"
        visible: table.panel.imgDealer.shown
        width: Math.max(86, dealerText.implicitWidth + 20)
        height: Math.max(30, dealerText.implicitHeight + 8)
        radius: 15
        x: table.panel.imgDealer.position.x - width / 2
        y: table.panel.imgDealer.position.y - height / 2
        color: "#0f4a2b"
        border.color: "#c9a45c"
        Text {
            id: dealerText
            anchors.centerIn: parent
            text: qsTr("DEALER")
            color: "#c9a45c"
            font.pixelSize: 14 * TextScale.factor
            font.bold: true
            font.letterSpacing: 1.5
        }
    }

    // Table total and the main pot above the board; the pile sits where the
    // model puts it, so chips flying to the pot land on it.
    Column {
        readonly property point pile: table.panel.txtPotAmount.parentNode.position
        x: pile.x - width / 2
        y: pile.y - height + 18
        spacing: 4

        Rectangle {
            objectName: "totalPot"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: table.panel.txtTotalTablePotAmount.shown
            width: totalText.implicitWidth + 28
            height: Math.max(30, totalText.implicitHeight + 6)
            radius: 15
            color: "#99000000"
            Text {
                id: totalText
                objectName: "totalPotText"
                anchors.centerIn: parent
                // "Pot:" and its amount, drawn a blank apart.
                text: table.panel.txtTotalTablePotAmount.text.replace(/^Pot:\s*/, "Pot: ")
                color: "#f4e3b5"
                font.pixelSize: 18 * TextScale.factor
                font.bold: true
            }
        }

        Row {
            objectName: "mainPot"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: table.panel.txtPotAmount.shown
            spacing: 8
            ChipStack { anchors.verticalCenter: parent.verticalCenter }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: table.panel.txtPotAmount.text
                color: "#ffffff"
                font.pixelSize: 22 * TextScale.factor
                font.bold: true
                style: Text.Outline
                styleColor: "#80000000"
            }
        }
    }

    // The board.
    Row {
        id: board
        objectName: "board"
        x: table.panel.boardCentre.x - width / 2
        y: table.panel.boardCentre.y - 52
        spacing: 10
        Repeater {
            model: table.boardSlots
            delegate: Item {
                id: slot
                required property var modelData
                width: 74
                height: 104
                // An empty slot shows where the card will land.
                Rectangle {
                    anchors.fill: parent
                    radius: 8
                    color: "transparent"
                    border.color: "#2f8f5c"
                    border.width: 2
                    opacity: 0.7
                }
                CardView {
                    anchors.fill: parent
                    model: slot.modelData.card
                    fourColour: slot.modelData.fourColour
                }
            }
        }
    }

    // Game name, the last hand's number and the own hand rank.
    Column {
        x: table.panel.boardCentre.x - width / 2
        y: board.y + board.height + 10
        spacing: 2
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: table.panel.txtGameownPlayerHandRank.shown
            text: table.panel.txtGameownPlayerHandRank.text
            color: "#ffe08a"
            font.pixelSize: 20 * TextScale.factor
            font.bold: true
        }
    }

    // Hole cards being dealt fly beneath the seats they land on.
    TableFlightsView {
        objectName: "dealtFlights"
        panel: table.panel
        fourColour: table.fourColour
        underSeats: true
        anchors.fill: parent
        z: 9
    }

    // Seats and their free-seat buttons, where the model places them.
    Repeater {
        model: table.seatSlots
        delegate: SeatView {
            id: place
            required property var modelData
            seat: modelData.seat
            fourColour: modelData.fourColour
            readonly property point at: seat.position
            x: at.x - origin.x
            y: at.y - origin.y
            z: 10
            // Bets sit towards the felt, where the layout puts them.
            betOffset: place.modelData.bet
        }
    }
    Repeater {
        model: table.sitSlots
        delegate: SitButton {
            required property var modelData
            button: modelData.button
            x: button.position.x - width / 2
            y: button.position.y - height / 2
            z: 11
        }
    }

    // Chips flying to the pot (children of the container for temporary chips).
    Repeater {
        // Row by row: a chip added makes one delegate, the others stay.
        model: table.panel.flyingChips
        delegate: SeatBetView {
            required property var node
            model: node
            followPosition: true
            z: 40
        }
    }
    TableFlightsView { objectName: "flights"; panel: table.panel; fourColour: table.fourColour; anchors.fill: parent; z: 45 }

    // Top bar: back to the lobby and leave on the left, the room in the
    // middle, re-buy on the right.
    Row {
        objectName: "topBarLeft"
        x: 18
        y: 14
        spacing: 12
        TableButton { objectName: "btnBack"; button: table.panel.btnBack; glyph: "\u2039"; label: qsTr("Lobby") }
        TableButton { objectName: "btnLobby"; button: table.panel.btnLobby; glyph: "\u2715"; label: qsTr("Leave") }
        TableButton { objectName: "btnChat"; button: table.panel.btnChat; glyph: "\u2709"; label: qsTr("Chat") }
    }
    Column {
        objectName: "topBarTitle"
        anchors.horizontalCenter: parent.horizontalCenter
        // Under the buttons' row in portrait, between them otherwise.
        y: table.portrait ? 70 : 10
        spacing: 0
        // The table's name from the room record, the hand being played beside it.
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            Text {
                id: tableName
                objectName: "tableName"
                // A room without a name shows what the label names it by.
                text: table.panel.roomName.length > 0 ? table.panel.roomName
                    : (table.panel.handNumberText.length === 0 && table.panel.txtGameName.shown ? table.panel.txtGameName.text : "")
                color: "#f4e3b5"
                font.pixelSize: 22 * TextScale.factor
                font.bold: true
            }
            Text {
                objectName: "handNumber"
                anchors.baseline: tableName.baseline
                visible: table.panel.handNumberText.length > 0
                text: table.panel.handNumberText
                color: "#b9c7bf"
                font.pixelSize: 18 * TextScale.factor
            }
        }
        Text {
            objectName: "stakes"
            anchors.horizontalCenter: parent.horizontalCenter
            // A tournament's clock line says the blinds instead.
            visible: !blindLevel.visible
            text: table.panel.stakeText.length > 0 ? qsTr("Blinds %1").arg(table.panel.stakeText) : ""
            color: "#b9c7bf"
            font.pixelSize: 16 * TextScale.factor
        }
        // A tournament's blind clock and, during a break, its countdown.
        Row {
            objectName: "tournamentClock"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: blindLevel.text.length > 0 || breakTime.visible
            spacing: 10
            Text {
                id: blindLevel
                objectName: "blindLevel"
                visible: text.length > 0
                text: table.panel.txtBlindAmountforTournament.text
                color: "#f4e3b5"
                font.pixelSize: 14 * TextScale.factor
                font.bold: true
            }
            Text {
                objectName: "nextBlindLevel"
                anchors.baseline: blindLevel.baseline
                visible: text.length > 0
                text: table.panel.txtBlindAmountforTournamentTimer.text
                color: "#b9c7bf"
                font.pixelSize: 14 * TextScale.factor
            }
            Rectangle {
                id: breakTime
                objectName: "breakTime"
                visible: table.panel.BreakTimerPanel.shown
                width: breakText.implicitWidth + 16
                height: breakText.implicitHeight + 4
                radius: height / 2
                color: "#c49a2c"
                Text {
                    id: breakText
                    anchors.centerIn: parent
                    text: qsTr("Break %1").arg(table.panel.BreakTimerPanel.CurrentTimerDisplay.text)
                    color: "#1b140a"
                    font.pixelSize: 14 * TextScale.factor
                    font.bold: true
                }
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: table.panel.txtPreviousGameNumber.shown
            text: qsTr("Last hand #%1").arg(table.panel.txtPreviousGameNumber.text)
            color: "#8fa39a"
            font.pixelSize: 14 * TextScale.factor
        }
    }
    Row {
        objectName: "topBarRight"
        anchors.right: parent.right
        anchors.rightMargin: 18
        y: 14
        spacing: 12
        TableButton { objectName: "btnRebuyin"; button: table.panel.btnRebuyin; glyph: "+"; label: qsTr("Re-buy") }
        TableButton { objectName: "btnMinimize"; button: table.panel.btnMinimize; glyph: "\u2013"; label: qsTr("Minimize") }
    }
    // The hand history: the hand just played and the list of the player's hands.
    Column {
        objectName: "historyButtons"
        anchors.right: parent.right
        anchors.rightMargin: 18
        y: table.portrait ? 140 : 78
        spacing: 10
        TableButton { objectName: "btnPreviousHand"; button: table.panel.history.btnPreviousHand; glyph: "\u21B6"; label: qsTr("Last hand") }
        TableButton { objectName: "btnHandHistory"; button: table.panel.history.btnHandHistory; glyph: "\u2630"; label: qsTr("History") }
    }
    // The offer to show the own cards after a hand, beside the own seat.
    TableButton {
        objectName: "btnShowCards"
        button: table.panel.btnShowCards
        glyph: "\u2660"
        label: qsTr("Show cards")
        x: table.tableCentre.x + 170
        y: table.height - height - 110
        z: 36
    }

    // The way back from being away.
    TableButton {
        objectName: "btnIAmBack"
        button: table.panel.btnIAmBack
        glyph: "\u21BA"
        label: qsTr("I am back")
        wide: true
        x: table.tableCentre.x - width / 2
        y: table.tableCentre.y + 120
        z: 20
    }

    PreBetButtonsView {
        panel: table.panel.preBetButtonsPanel
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 16
        anchors.bottomMargin: 12
        z: 30
    }

    Text {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 8
        text: table.panel.txtAppVersionOnTable.text
        color: "#5d7268"
        font.pixelSize: 12 * TextScale.factor
    }

    // The action bar keeps its own place at the lower right of a landscape
    // window; in portrait it is moved to the middle of the bottom edge,
    // under the own seat.
    BetPanelView {
        id: betView
        panel: table.panel.Bet
        x: table.portrait ? (table.width - betView.barWidth) / 2 - (betView.barRight - betView.barWidth) : 0
        y: 0
        width: table.portrait ? 1280 : table.width
        height: table.height
        z: 35
    }
    BuyinPanelView {
        panel: table.panel.BuyInAmountPanel
        anchors.fill: parent
        z: 50
    }
    BigcardPanelView {
        panel: table.panel.PanelBigCards
        fourColour: table.fourColour
        z: 60
    }
    // The previous hand, over the table.
    FullGameHistoryView {
        panel: table.panel.fullGameHistoryPanel
        fourColour: table.fourColour
        anchors.fill: parent
        z: 70
    }
    // The table's events as they happen, told to screen readers.
    AnnouncerView {
        announcer: table.panel.announcer
    }
}
