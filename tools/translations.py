"""Every text a child reads on the menus, in the game's six languages.

Read by make_content.py. Each table maps the English text to its translations in the order of
LANGUAGES after English. Translations are written the way a primary teacher in that country
labels the exercise: short school forms that fit a button, a typographic apostrophe (’),
and in French a no-break space (U+00A0) before "?" and "!" so the mark never starts a new line.
"""

# The languages' identities: stored in the preferences and matched against every translation,
# so the spelling (accents included) must never change.
LANGUAGES = ["English", "Français", "Español", "Deutsch", "Italiano", "Polski"]
DEFAULT_LANGUAGE = "English"
FLAGS = {"English": "flags/en", "Français": "flags/fr", "Español": "flags/es",
         "Deutsch": "flags/de", "Italiano": "flags/it", "Polski": "flags/pl"}

TIMES = "\u00d7"
DIVIDE = "\u00f7"
NBSP = "\u00a0"


def _ItalianOf(n):
    """"del 7", but "dell’8": Italian elides before a number read with a vowel (uno, otto,
    undici)."""
    return f"dell’{n}" if n in (1, 8, 11) else f"del {n}"


# ----------------------------------------------------------------------------------------------
# Game-mode names: English -> (Français, Español, Deutsch, Italiano, Polski)

MODE_NAMES = {
    "Addition": ("Additions", "Sumas", "Addieren", "Addizioni", "Dodawanie"),
    "Times tables": ("Tables de multiplication", "Tablas de multiplicar", "Einmaleins",
                     "Tabelline", "Tabliczka mnożenia"),
    "Division facts": ("Divisions", "Divisiones", "Teilen", "Divisioni", "Dzielenie"),
    "Doubling": ("Doubles", "Dobles", "Verdoppeln", "Doppi", "Podwajanie"),
    "Halving": ("Moitiés", "Mitades", "Halbieren", "Metà", "Połowy"),
    "Number bonds": ("Compléments", "Complementos", "Ergänzen", "Numeri amici",
                     "Uzupełnianie"),
    **{f"Level {n}": (f"Niveau {n}", f"Nivel {n}", f"Stufe {n}", f"Livello {n}", f"Poziom {n}")
       for n in range(1, 5)},
}


# ----------------------------------------------------------------------------------------------
# Sub-game names: English -> (Français, Español, Deutsch, Italiano, Polski)

SUB_GAME_NAMES = {
    # Addition
    **{f"Adding {n}": (f"Ajouter {n}", f"Sumar {n}", f"Plus {n}", f"Aggiungi {n}", f"Dodaj {n}")
       for n in range(1, 11)},
    "Adding tens": ("Ajouter des dizaines", "Sumar decenas", "Zehner addieren",
                    "Aggiungi le decine", "Dodaj dziesiątki"),
    "Sums within 10": ("Additions jusqu’à 10", "Sumas hasta 10", "Plusaufgaben bis 10",
                       "Addizioni entro il 10", "Dodawanie do 10"),
    "Sums within 20": ("Additions jusqu’à 20", "Sumas hasta 20", "Plusaufgaben bis 20",
                       "Addizioni entro il 20", "Dodawanie do 20"),

    # Times tables
    **{f"{n} times table": (f"Table de {n}", f"Tabla del {n}", f"{n}er-Reihe",
                            f"Tabellina {_ItalianOf(n)}", f"Mnożenie przez {n}")
       for n in range(1, 13)},
    "Mixed 2, 5 and 10": ("Tables de 2, 5 et 10", "Tablas del 2, 5 y 10", "Reihen 2, 5 und 10",
                          "Tabelline del 2, 5 e 10", "Mnożenie przez 2, 5 i 10"),
    "Mixed 3, 4 and 8": ("Tables de 3, 4 et 8", "Tablas del 3, 4 y 8", "Reihen 3, 4 und 8",
                         "Tabelline del 3, 4 e 8", "Mnożenie przez 3, 4 i 8"),
    "Mixed 6, 7 and 9": ("Tables de 6, 7 et 9", "Tablas del 6, 7 y 9", "Reihen 6, 7 und 9",
                         "Tabelline del 6, 7 e 9", "Mnożenie przez 6, 7 i 9"),
    f"Mixed to 12 {TIMES} 12": (f"Tables jusqu’à 12 {TIMES} 12",
                                f"Tablas hasta 12 {TIMES} 12", f"Einmaleins bis 12 {TIMES} 12",
                                f"Tabelline fino a 12 {TIMES} 12",
                                f"Mnożenie do 12 {TIMES} 12"),

    # Division facts
    **{f"Divide by {n}": (f"Diviser par {n}", f"Dividir entre {n}", f"Teilen durch {n}",
                          f"Divisioni per {n}", f"Dzielenie przez {n}")
       for n in range(1, 13)},
    f"Mixed {DIVIDE} 2, 5 and 10": ("Divisions par 2, 5 et 10", "Dividir entre 2, 5 y 10",
                                    "Teilen durch 2, 5 und 10", "Divisioni per 2, 5 e 10",
                                    "Dzielenie przez 2, 5 i 10"),
    f"Mixed {DIVIDE} 3, 4 and 8": ("Divisions par 3, 4 et 8", "Dividir entre 3, 4 y 8",
                                   "Teilen durch 3, 4 und 8", "Divisioni per 3, 4 e 8",
                                   "Dzielenie przez 3, 4 i 8"),
    f"Mixed {DIVIDE} 6, 7 and 9": ("Divisions par 6, 7 et 9", "Dividir entre 6, 7 y 9",
                                   "Teilen durch 6, 7 und 9", "Divisioni per 6, 7 e 9",
                                   "Dzielenie przez 6, 7 i 9"),
    f"Mixed to 144 {DIVIDE} 12": (f"Divisions jusqu’à 144 {DIVIDE} 12",
                                  f"Dividir hasta 144 {DIVIDE} 12", f"Teilen bis 144 {DIVIDE} 12",
                                  f"Divisioni fino a 144 {DIVIDE} 12",
                                  f"Dzielenie do 144 {DIVIDE} 12"),

    # Doubling
    "Doubles to 10": ("Doubles jusqu’à 10", "Dobles hasta 10", "Verdoppeln bis 10",
                      "Doppi fino a 10", "Podwajanie do 10"),
    "Doubles to 20": ("Doubles jusqu’à 20", "Dobles hasta 20", "Verdoppeln bis 20",
                      "Doppi fino a 20", "Podwajanie do 20"),
    "Double 5s to 100": ("Doubles de 5 en 5 à 100", "Dobles de 5 en 5 hasta 100",
                         "Verdoppeln: 5er bis 100", "Doppi di 5 in 5 fino a 100",
                         "Podwajanie co 5 do 100"),
    "Double 10s to 100": ("Doubles des dizaines", "Dobles de decenas", "Zehner verdoppeln",
                          "Doppi delle decine", "Podwajanie dziesiątek"),
    "Double 100s to 1000": ("Doubles des centaines", "Dobles de centenas", "Hunderter verdoppeln",
                            "Doppi delle centinaia", "Podwajanie setek"),
    "Double tenths to 1": ("Doubles des dixièmes", "Dobles de décimas",
                           "Zehntel verdoppeln", "Doppi dei decimi",
                           "Podwajanie dziesiątych"),

    # Halving
    "Halves to 20": ("Moitiés jusqu’à 20", "Mitades hasta 20", "Halbieren bis 20",
                     "Metà fino a 20", "Połowy do 20"),
    "Halves to 40": ("Moitiés jusqu’à 40", "Mitades hasta 40", "Halbieren bis 40",
                     "Metà fino a 40", "Połowy do 40"),
    "Halve 10s to 200": ("Moitiés des dizaines", "Mitades de decenas", "Zehner halbieren",
                         "Metà delle decine", "Połowy dziesiątek"),
    "Halve 100s to 2000": ("Moitiés des centaines", "Mitades de centenas",
                           "Hunderter halbieren", "Metà delle centinaia",
                           "Połowy setek"),
    "Halve odd numbers": ("Moitiés des nombres impairs", "Mitades de números impares",
                          "Ungerade Zahlen halbieren", "Metà dei numeri dispari",
                          "Połowy liczb nieparzystych"),

    # Number bonds
    "Bonds to 10": ("Compléments à 10", "Completar 10", "Ergänzen bis 10",
                    "Amici del 10", "Uzupełnianie do 10"),
    "Bonds to 20": ("Compléments à 20", "Completar 20", "Ergänzen bis 20",
                    "Amici del 20", "Uzupełnianie do 20"),
    "Bonds to 100 in tens": ("Compléments à 100 par 10", "Completar 100 de 10 en 10",
                             "Zehner bis 100 ergänzen", "Amici del 100 (decine)",
                             "Uzupełnianie do 100 co 10"),
    "Bonds to 100 in fives": ("Compléments à 100 par 5", "Completar 100 de 5 en 5",
                              "Fünfer bis 100 ergänzen", "Amici del 100 di 5 in 5",
                              "Uzupełnianie do 100 co 5"),
    "Bonds to 1000": ("Compléments à 1000", "Completar 1000", "Ergänzen bis 1000",
                      "Amici del 1000", "Uzupełnianie do 1000"),
    "Bonds to 1 in tenths": ("Compléments à 1 (dixièmes)",
                             "Completar 1 con décimas", "Zehntel bis 1 ergänzen",
                             "Amici dell’1 (decimi)", "Uzupełnianie do 1 co 0,1"),

    # Level 1
    "Add 1 and 2": ("Ajouter 1 et 2", "Sumar 1 y 2", "Plus 1 und 2", "Aggiungi 1 e 2",
                    "Dodaj 1 i 2"),
    "Sums and doubles": ("Additions et doubles", "Sumas y dobles", "Plus und Verdoppeln",
                         "Addizioni e doppi", "Dodawanie i podwajanie"),
    "Bonds and doubles": ("Compléments et doubles", "Complementos y dobles",
                          "Ergänzen und Verdoppeln", "Amici del 10 e doppi",
                          "Uzupełnianie i podwajanie"),

    # Level 2
    "Adding and doubles": ("Additions et doubles à 20", "Sumas y dobles hasta 20",
                           "Plus und Verdoppeln bis 20", "Addizioni e doppi fino a 20",
                           "Dodaj i podwój do 20"),
    "Tables and halves": ("Tables et moitiés", "Tablas y mitades", "Einmaleins und Halbieren",
                          "Tabelline e metà", "Mnożenie i połowy"),
    "Bonds to 20 and 100": ("Compléments à 20 et 100", "Completar 20 y 100",
                            "Ergänzen bis 20 und 100", "Amici del 20 e del 100",
                            "Uzupełnianie do 20 i 100"),

    # Level 3
    "Tens and doubles": ("Dizaines et doubles", "Decenas y dobles", "Zehner und Verdoppeln",
                         "Decine e doppi", "Dziesiątki i podwajanie"),
    "Times and sharing": ("Tables et divisions", "Tablas y divisiones", "Malnehmen und Teilen",
                          "Tabelline e divisioni", "Mnożenie i dzielenie"),
    "Sharing and halves": ("Divisions et moitiés", "Divisiones y mitades",
                           "Teilen und Halbieren", "Divisioni e metà",
                           "Dzielenie i połowy"),

    # Level 4
    f"Tables to 12 {TIMES} 12": (f"Tables jusqu’à 12 {TIMES} 12",
                                 f"Tablas hasta 12 {TIMES} 12", f"Einmaleins bis 12 {TIMES} 12",
                                 f"Tabelline fino a 12 {TIMES} 12",
                                 f"Mnożenie do 12 {TIMES} 12"),
    "Division mix": ("Divisions mélangées", "Divisiones mezcladas", "Teilen gemischt",
                     "Divisioni miste", "Mieszane dzielenie"),
    "Halves and bonds": ("Moitiés et compléments", "Mitades y complementos",
                         "Halbieren und Ergänzen", "Metà e numeri amici",
                         "Połowy i uzupełnianie"),

    # The last sheet of every level
    **{f"Level {n} mix": (f"Mélange niveau {n}", f"Mezcla nivel {n}", f"Stufe {n} gemischt",
                          f"Misto livello {n}", f"Mieszanka poziomu {n}")
       for n in range(1, 5)},
}


# ----------------------------------------------------------------------------------------------
# Menu texts: key -> (English, Français, Español, Deutsch, Italiano, Polski)

# Keys whose text is a title or a hint line; every other key labels a button or a small field,
# which allows fewer characters.
UI_TITLE_KEYS = {
    "title.subtitle", "appmode.title", "appmode.by_topic_hint", "appmode.by_level_hint",
    "gamemode.title_topic", "gamemode.title_level", "rowchooser.hint", "settings.title",
    "round.paused", "round.help_title", "round.go", "end.title", "results.title",
}

UI = {
    "title.play": ("Play", "Jouer", "Jugar", "Spielen", "Gioca", "Graj"),
    "title.settings": ("Settings", "Réglages", "Ajustes", "Einstellungen", "Impostazioni",
                       "Ustawienia"),
    "title.language": ("Language", "Langue", "Idioma", "Sprache", "Lingua", "Język"),
    "title.sound": ("Sound", "Son", "Sonido", "Ton", "Suono", "Dźwięk"),
    "title.fullscreen": ("Full screen", "Plein écran", "Pantalla grande", "Vollbild",
                         "Schermo intero", "Pełny ekran"),
    "title.subtitle": ("Quick maths facts!", f"Calcul mental rapide{NBSP}!",
                       "¡Cálculo mental rápido!", "Schnell im Kopf rechnen!",
                       "Calcolo mentale veloce!", "Szybkie liczenie w pamięci!"),

    "appmode.title": ("How do you want to play?", f"Comment veux-tu jouer{NBSP}?",
                      "¿Cómo quieres jugar?", "Wie möchtest du spielen?",
                      "Come vuoi giocare?", "Jak chcesz grać?"),
    "appmode.by_topic": ("Play by topic", "Par thème", "Jugar por tema", "Nach Thema",
                         "Per tema", "Według tematu"),
    "appmode.by_level": ("Play by level", "Par niveau", "Jugar por nivel", "Nach Stufe",
                         "Per livello", "Według poziomu"),
    "appmode.by_topic_hint": ("Pick one kind of sum", "Un seul type de calcul",
                              "Elige un tipo de cuenta", "Wähle eine Rechenart",
                              "Scegli un tipo di conto",
                              "Wybierz jeden rodzaj działań"),
    "appmode.by_level_hint": ("Mixed sums, step by step", "Calculs mélangés, pas à pas",
                              "Cuentas mezcladas, paso a paso", "Gemischt, Schritt für Schritt",
                              "Conti misti, passo dopo passo",
                              "Różne działania, krok po kroku"),

    "gamemode.title_topic": ("Choose a topic", "Choisis un thème", "Elige un tema",
                             "Wähle ein Thema", "Scegli un tema", "Wybierz temat"),
    "gamemode.title_level": ("Choose a level", "Choisis un niveau", "Elige un nivel",
                             "Wähle eine Stufe", "Scegli un livello", "Wybierz poziom"),

    "rowchooser.hint": ("Pick a game", "Choisis un jeu", "Elige un juego", "Wähle ein Spiel",
                        "Scegli un gioco", "Wybierz grę"),

    "common.back": ("Back", "Retour", "Atrás", "Zurück", "Indietro", "Powrót"),
    "common.home": ("Home", "Accueil", "Inicio", "Startseite", "Inizio", "Ekran główny"),
    "common.close": ("Close", "Fermer", "Cerrar", "Schließen", "Chiudi", "Zamknij"),

    "settings.title": ("Round settings", "Réglages de la partie", "Ajustes de la partida",
                       "Rundeneinstellungen", "Impostazioni partita", "Ustawienia rundy"),
    "settings.time": ("Time", "Temps", "Tiempo", "Zeit", "Tempo", "Czas"),
    "settings.questions": ("Questions", "Questions", "Preguntas", "Aufgaben", "Domande",
                           "Pytania"),

    "round.paused": ("Paused", "Pause", "En pausa", "Pause", "In pausa", "Pauza"),
    "round.resume": ("Resume", "Reprendre", "Seguir", "Weiter", "Riprendi", "Graj dalej"),
    "round.help": ("Help", "Aide", "Ayuda", "Hilfe", "Aiuto", "Pomoc"),
    "round.restart": ("Play again", "Rejouer", "Otra vez", "Noch einmal", "Gioca ancora",
                      "Jeszcze raz"),
    "round.choose": ("Choose another", "Autre choix", "Elegir otro", "Andere wählen",
                     "Scegli un altro", "Wybierz inny"),
    "round.menu": ("Main menu", "Menu principal", "Menú principal", "Hauptmenü",
                   "Menu principale", "Menu główne"),
    "round.help_title": ("How to play", "Comment jouer", "Cómo se juega", "So wird gespielt",
                         "Come si gioca", "Jak grać"),
    "round.go": ("Let’s go!", f"C’est parti{NBSP}!", "¡Vamos!",
                 "Los geht’s!", "Si parte!", "Zaczynamy!"),
    "round.score": ("Score", "Points", "Puntos", "Punkte", "Punti", "Punkty"),

    "end.title": ("Well done!", f"Bravo{NBSP}!", "¡Muy bien!", "Gut gemacht!", "Ben fatto!",
                  "Świetnie!"),
    "end.score": ("Score", "Points", "Puntos", "Punkte", "Punti", "Punkty"),
    "end.review": ("Check answers", "Mes réponses", "Ver respuestas", "Nachschauen",
                   "Vedi risposte", "Sprawdź"),
    "end.again": ("Play again", "Rejouer", "Otra vez", "Noch einmal", "Gioca ancora",
                  "Jeszcze raz"),
    "end.choose": ("Choose another", "Autre choix", "Elegir otro", "Andere wählen",
                   "Scegli un altro", "Wybierz inny"),
    "end.menu": ("Main menu", "Menu principal", "Menú principal", "Hauptmenü",
                 "Menu principale", "Menu główne"),
    "results.title": ("Your answers", "Tes réponses", "Tus respuestas", "Deine Antworten",
                      "Le tue risposte", "Twoje odpowiedzi"),
    "results.question": ("Question", "Question", "Pregunta", "Aufgabe", "Domanda", "Pytanie"),
    "results.answer": ("Answer", "Réponse", "Respuesta", "Ergebnis", "Risposta", "Wynik"),
    "results.tried": ("You tapped", "Ton choix", "Tu elección", "Deine Wahl",
                      "La tua scelta", "Twój wybór"),
}
